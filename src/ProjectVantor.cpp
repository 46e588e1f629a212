#include "game/UnitVantor.h"
#include "game/UnitVantor2.h"
#include "platform/Application.h"
#include "platform/qt/QtBackend.h"

#include <cstdio>

int main(int argc, char** argv)
{
    // Without a display Qt would end the program with an abort and several lines of its own.
    if (!platform::QtBackend::displayNamed()) {
        std::fputs("ProjectVantor: no display to show the game on (DISPLAY is not set).\n", stderr);
        return 1;
    }
    platform::QtBackend backend(argc, argv);
    platform::Application application(backend, platform::applicationTitle(argc > 0 ? argv[0] : "ProjectVantor"));
    // The title window is created first, which makes it the main window.
    application.createForm(Form2);
    application.createForm(Form1);
    return application.run();
}
