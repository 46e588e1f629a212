#include "commandline/CommandLine.h"
#include "game/UnitVantor.h"
#include "game/UnitVantor2.h"
#include "platform/Application.h"
#include "platform/qt/QtBackend.h"

#include <cstdio>
#include <iostream>

int main(int argc, char** argv)
{
    commandline::CommandLine commandLine(
        "ProjectVantor", "A space shooter that scrolls from right to left. It plays in the current folder,\n"
                         "which holds Levels/LevVTR1.lvl ... and the progress file User/Userdata.usd.\n");
    bool mute = false;
    commandLine.addSwitch("--mute", "play without sound (as does VANTOR_MUTE=1)", mute);
    if (auto status = commandLine.read(argc, argv, std::cout, std::cerr))
        return *status;
    // Without a display Qt would end the program with an abort and several lines of its own.
    if (!commandLine.windowSystemChosen() && !platform::QtBackend::displayNamed()) {
        std::fputs("ProjectVantor: no display to show the game on (DISPLAY is not set).\n", stderr);
        return 1;
    }
    platform::QtBackend backend(argc, argv, "Vantor", "vantor");
    backend.enableGamepads({}, "ProjectVantor");
    if (!mute && !SoundMutedByEnvironment())
        backend.enableSound("ProjectVantor");
    platform::Application application(backend, platform::applicationTitle(argc > 0 ? argv[0] : "ProjectVantor"));
    // The title window is created first, which makes it the main window.
    application.createForm(Form2);
    application.createForm(Form1);
    return application.run();
}
