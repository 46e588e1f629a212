/*
 * Starts the repair tool with its one window. The command line is read first, then the settings
 * file, and the language comes from the two together. A mistaken option, a request for help or a
 * missing display ends the run before the Qt backend is made.
 */
#include "commandline/CommandLine.h"
#include "commandline/FileSizeLimit.h"
#include "commandline/LanguageOption.h"
#include "kelmor/Kelmor.h"
#include "platform/component/Application.h"
#include "platform/qt/QtBackend.h"
#include "settings/ReadSettings.h"
#include "settings/SettingsFile.h"
#include "texts/Texts.h"

#include <cstdio>
#include <iostream>

int main(int argc, char** argv)
{
    commandline::failWritesPastFileSizeLimit();
    commandline::CommandLine commandLine(
        "ProjectKelmor", "Repairs the game's progress file: its one button sets User/Userdata.usd in the\n"
                         "current folder back to level 1 of 10.\n");
    commandline::LanguageOption language(commandLine);
    if (auto status = commandLine.read(argc, argv, std::cout, std::cerr))
        return *status;
    // The game's settings file says the language, unless the command line does.
    settings::Settings settings;
    // Without a settings path the default-made settings stand, and the language comes from them
    // unless the command line gives one.
    if (const auto file = settings::settingsFilePath())
        settings = settings::readSettings(*file, "ProjectKelmor", std::cerr);
    texts::chooseLanguage(language.given().value_or(settings.game.language));
    // Without a display Qt would end the program with an abort and several lines of its own.
    if (!commandLine.windowSystemChosen() && !platform::QtBackend::displayNamed()) {
        std::fputs("ProjectKelmor: no display to show the window on (DISPLAY is not set).\n", stderr);
        return 1;
    }
    platform::QtBackend backend(argc, argv, "Kelmor", "vantor-repair");
    // argc can be 0, and then there is no argv[0] to make the title from.
    platform::Application application(backend, platform::applicationTitle(argc > 0 ? argv[0] : "ProjectKelmor"));
    application.createForm(Kelmor::Form1);
    return application.run();
}
