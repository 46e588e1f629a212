#pragma once

#include "platform/component/Backend.h"
#include "platform/gamepad/Gamepads.h"
#include "platform/keys/KeyBindings.h"
#include "platform/sound/Volume.h"

#include <memory>
#include <string>

class QScreen;
class QWidget;

namespace platform {

// The backend of the two programs: real windows, keys, mouse, timers and
// message boxes on Qt 6. Forms become frameless full-screen windows (or
// ordinary framed ones) that show the form's surface; Qt never draws the game.
class QtBackend : public Backend {
public:
    // Whether the environment names a display to show windows on.
    static bool displayNamed();

    // Starts Qt; needs a display. `programName` is what the desktop shows for
    // windows without a caption of their own and the X11 class of every
    // window; `desktopFileName` names the program's menu entry (without
    // ".desktop"), so that the desktop groups the windows with their launcher.
    QtBackend(int& argc, char** argv, const char* programName, const char* desktopFileName);
    ~QtBackend() override;

    // Opens the sound output in the background; without this call the
    // program is silent. `program` starts the one line that tells of a
    // missing or busy device.
    void enableSound(std::string program, Volume volume = Volume());
    // Plays the music it is given from now on, at `volume` of its own under
    // the effects' volume; without this call (or without sound) no music is
    // loaded or heard.
    void enableMusic(Volume volume);

    // The keys of the game's actions, for every key event from now on.
    void setKeyBindings(KeyBindings bindings);

    // Where and how the forms are shown; called before any form is made. An
    // unknown screen name leaves the primary screen, with a line to standard
    // error that `program` starts.
    void chooseDisplay(Scaling scaling, const std::string& screenName, const std::string& program);
    // Lets game controllers play, plugged in now or later; their keys go to
    // the form with the keyboard. Call it before enableSound: SDL starts its
    // parts on one thread at a time.
    void enableGamepads(GamepadOptions options, const std::string& program);
    // Whether the program wakes to ask SDL for news: only while a pad is connected.
    bool gamepadsPolling() const;

    Size screenSize() const override;
    Scaling scaling() const override;
    // How frames are shown; called before any form is made.
    void chooseMotion(MotionMode mode);
    MotionMode motionMode() const override;
    void motionStarted(Form& form) override;
    std::int64_t clockMicroseconds() const override;
    std::unique_ptr<PixelMemory> surfaceMemory(Size size) override;
    void timerStarted(Timer& timer) override;
    void timerStopped(Timer& timer) override;
    void formShown(Form& form) override;
    void formHidden(Form& form) override;
    void surfaceChanged(Form& form, const Rect& area) override;
    void formDestroyed(Form& form) override;
    void messageBox(BoxKind kind, const std::string& title, const std::string& text) override;
    void playSound(const SoundClip& clip) override;
    void playMusic(std::span<const std::uint8_t> bytes, const std::string& name) override;
    void pauseMusic(bool paused) override;
    void fadeOutMusic(std::chrono::milliseconds length) override;
    void rumble(Rumble kind) override;
    int runLoop() override;
    void quit(int exitStatus) override;

private:
    // The form that has the keyboard, else the one shown last if still shown.
    QWidget* activeFormWindow() const;
    // The screen the forms go on: the one the player named while it is there,
    // else the primary one. The forms' frame mappings take its size.
    QScreen* screen() const;
    // Keeps the full-screen forms on that screen, whatever its size, as
    // screens come, go and change.
    void followScreens();
    void placeFullScreenForms();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace platform
