#include "commandline/CommandLine.h"
#include "commandline/FileSizeLimit.h"
#include "commandline/LanguageOption.h"
#include "game/Music.h"
#include "game/UnitVantor.h"
#include "game/UnitVantor2.h"
#include "platform/component/Application.h"
#include "platform/component/Error.h"
#include "platform/drawing/Scaling.h"
#include "platform/folders/UserFolders.h"
#include "platform/qt/QtBackend.h"
#include "replay/Playable.h"
#include "replay/Recorder.h"
#include "replay/ReplayFolder.h"
#include "replay/Watcher.h"
#include "settings/ReadSettings.h"
#include "settings/SettingsFile.h"
#include "texts/Texts.h"

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    commandline::failWritesPastFileSizeLimit();
    commandline::CommandLine commandLine(
        "ProjectVantor", "A space shooter that scrolls from right to left. It plays in the current folder,\n"
                         "which holds Levels/LevVTR1.lvl ... and the progress file User/Userdata.usd.\n");
    bool mute = false;
    commandLine.addSwitch("--mute", "play without sound (as does VANTOR_MUTE=1)", mute);
    commandline::LanguageOption language(commandLine);
    std::optional<std::string> scale;
    std::optional<std::string> screen;
    std::optional<std::string> motion;
    commandLine.addValue("--scale", "MODE", "none (unscaled, the default), integer or fit: scaled to the screen", scale,
        { platform::ScalingNames.begin(), platform::ScalingNames.end() });
    commandLine.addValue("--screen", "NAME", "the monitor to play on, by its output name (HDMI-1)", screen);
    commandLine.addValue("--motion", "MODE",
        "tick (a frame a tick, the default), smooth (between ticks, up to 50 ms late) or predicted (ahead of the last tick)",
        motion, { platform::MotionModeNames.begin(), platform::MotionModeNames.end() });
    std::optional<std::string> replayFile;
    commandLine.addValue("--replay", "FILE", "show the replay FILE of a level played before; P pauses, Escape ends",
        replayFile);
    if (auto status = commandLine.read(argc, argv, std::cout, std::cerr))
        return *status;
    // A replay that cannot be shown is told before any window opens.
    std::optional<replay::Replay> watched;
    if (replayFile) {
        try {
            watched = replay::readReplayFile(*replayFile);
            replay::requirePlayable(*watched);
        } catch (const platform::Error& e) {
            std::fprintf(stderr, "ProjectVantor: %s: %s\n", replayFile->c_str(), e.what());
            return 2;
        }
    }
    settings::Settings settings;
    if (const auto file = settings::settingsFilePath())
        settings = settings::readSettings(*file, "ProjectVantor", std::cerr);
    // What the command line says wins for this run.
    if (scale)
        settings.display.scale = platform::scalingNamed(*scale).value_or(settings.display.scale);
    if (screen)
        settings.display.screen = *screen;
    if (motion)
        settings.display.motion = platform::motionModeNamed(*motion).value_or(settings.display.motion);
    // The windows read their texts when they are made.
    // A replay is shown with the pictures of the run.
    texts::chooseLanguage(watched ? watched->language : language.given().value_or(settings.game.language));
    // Without a display Qt would end the program with an abort and several lines of its own.
    if (!commandLine.windowSystemChosen() && !platform::QtBackend::displayNamed()) {
        std::fputs("ProjectVantor: no display to show the game on (DISPLAY is not set).\n", stderr);
        return 1;
    }
    platform::QtBackend backend(argc, argv, "Vantor", "vantor");
    backend.chooseDisplay(settings.display.scale, settings.display.screen, "ProjectVantor");
    backend.chooseMotion(settings.display.motion);
    backend.setKeyBindings(platform::KeyBindings(settings.keys.table));
    // Before the sound: SDL starts its parts on one thread at a time.
    backend.enableGamepads({ .rumble = settings.gamepad.rumble }, "ProjectVantor");
    if (!mute && !settings.sound.mute && !settings.sound.volume.silent() && !SoundMutedByEnvironment()) {
        backend.enableSound("ProjectVantor", settings.sound.volume);
        if (settings.sound.music)
            backend.enableMusic(settings.sound.musicVolume);
    }
    if (const auto data = platform::dataHome())
        LookForOwnMusicIn(*data / "vantor" / "music");
    platform::Application application(backend, platform::applicationTitle(argc > 0 ? argv[0] : "ProjectVantor"));
    if (watched) {
        // The game window alone, the main window; nothing is saved or recorded.
        application.createForm(Form1);
        replay::Watcher watcher(*Form1, *watched);
        return application.run();
    }
    // The title window is created first, which makes it the main window.
    application.createForm(Form2);
    application.createForm(Form1);
    Form1->PauseWhenInactive = settings.game.pauseWhenInactive;
    std::optional<replay::Recorder> recorder;
    if (settings.game.replays)
        recorder.emplace(*Form1, [](const replay::Replay& played) { replay::keepInReplayFolder(played, std::cerr); });
    return application.run();
}
