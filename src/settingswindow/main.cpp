// vantor-settings: the player's settings of the game in a desktop dialog.
#include "platform/qt/GamepadPump.h"
#include "settings/ReadSettings.h"
#include "settings/SettingsFile.h"
#include "settingswindow/SettingsDialog.h"
#include "settingswindow/WindowLanguage.h"

#include <QApplication>

#include <cstring>
#include <iostream>

namespace {

constexpr const char* Program = "vantor-settings";

int usage(std::ostream& out, int status)
{
    out << "Usage: " << Program << " [--help | --version]\n"
        << "Shows and changes the settings of the space shooter vantor, kept in\n"
        << "${XDG_CONFIG_HOME:-$HOME/.config}/vantor/vantor.conf.\n";
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0)
            return usage(std::cout, 0);
        if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << Program << " " << VANTOR_VERSION << "\n";
            return 0;
        }
        std::cerr << Program << ": unknown option '" << argv[i] << "'\n";
        return usage(std::cerr, 2);
    }
    const auto file = settings::settingsFilePath();
    if (!file) {
        std::cerr << Program << ": neither XDG_CONFIG_HOME nor HOME is set: the settings have no place\n";
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(Program));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(Program));
    // SDL starts its game controllers here, before the test sound may start
    // SDL's audio on a thread of its own.
    platform::GamepadPump gamepads([] { return nullptr; }, {}, Program);
    const settings::Settings current = settings::readSettings(*file, Program, std::cerr);
    // The window speaks the language the game now starts in; a new choice shows at its next start.
    const settingswindow::WindowLanguage language(current.game.language);
    settingswindow::SettingsDialog dialog(*file, current, gamepads);
    dialog.exec();
    return 0;
}
