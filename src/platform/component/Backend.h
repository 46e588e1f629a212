#pragma once

#include "platform/drawing/Geometry.h"
#include "platform/drawing/MotionMode.h"
#include "platform/drawing/PixelMemory.h"
#include "platform/drawing/Scaling.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace platform {

class Form;
enum class Rumble;
class SoundClip;
class Timer;

enum class BoxKind {
    Information, // ShowMessage
    Error,       // the application's error box, with a stop icon
};

// What a backend does for the platform layer. One backend is chosen by each
// program's main (the Qt backend) or by each test and tool (the headless
// backend) and handed to the Application; nothing else names a backend.
//
// Backends deliver events by calling Timer::fire, Form::keyDown/keyUp,
// Form::close and Control::click, one at a time on the one thread.
class Backend {
public:
    virtual ~Backend() = default;

    // The screen the forms go on. Unscaled, every form's surface has its size.
    virtual Size screenSize() const = 0;
    // How each form's frame goes on that screen.
    virtual Scaling scaling() const = 0;
    // Memory for the pixels of a new form's surface of `size`, which the
    // backend can put on screen without copying them first (memory shared with
    // the window system); nothing where it has none, and the surface keeps its
    // pixels in ordinary memory.
    virtual std::unique_ptr<PixelMemory> surfaceMemory(Size size) = 0;

    // How forms show the frames their handlers present. In a mode other
    // than Tick, a form given a frame asks for motionStarted; from then on the
    // backend calls Form::showMotion at each refresh of the display, with
    // the time of that refresh, until it returns false.
    virtual MotionMode motionMode() const = 0;
    virtual void motionStarted(Form& form) = 0;
    // A steady clock in microseconds: the time of a frame and of each refresh.
    virtual std::int64_t clockMicroseconds() const = 0;

    // A timer went from off to on: its first event is due one interval from now,
    // then one per interval; events missed while busy are dropped.
    virtual void timerStarted(Timer& timer) = 0;
    // A timer went from on to off (or is being destroyed while on).
    virtual void timerStopped(Timer& timer) = 0;

    // The form's onShow has run and its surface is painted: put it on screen.
    // The first call for a form creates its window from the form's properties.
    virtual void formShown(Form& form) = 0;
    virtual void formHidden(Form& form) = 0;
    // Part of the form's surface changed: show it.
    virtual void surfaceChanged(Form& form, const Rect& area) = 0;
    // The form is being destroyed: release its window.
    virtual void formDestroyed(Form& form) = 0;

    // A modal box captioned `title`; returns once it is closed. Timers keep
    // firing while it is open, inside this call.
    virtual void messageBox(BoxKind kind, const std::string& title, const std::string& text) = 0;

    // Starts the clip now, mixed with whatever is playing; never waits for the
    // sound device. Without one (muted, missing or busy) nothing is heard.
    virtual void playSound(const SoundClip& clip) = 0;
    // Music: one piece at a time under the sound effects, on and on from its
    // loop. Plays the tracker module in `bytes` from its start in place of any
    // music before, not paused whatever that one was. Throws Error naming
    // `name` where the bytes are no module it plays; the music before goes on.
    // Where music is not played (no sound, or the player's choice) nothing
    // is heard and nothing is thrown.
    virtual void playMusic(std::span<const std::uint8_t> bytes, const std::string& name) = 0;
    // Holds the music where it is, or lets it go on from there.
    virtual void pauseMusic(bool paused) = 0;
    // Takes the music down to silence over `length`, then lets it go.
    virtual void fadeOutMusic(std::chrono::milliseconds length) = 0;
    // Shakes the connected gamepads that can; nothing without one.
    virtual void rumble(Rumble kind) = 0;

    // Delivers events until quit() is called; returns the exit status.
    virtual int runLoop() = 0;
    // Ends runLoop once the current event has been handled.
    virtual void quit(int exitStatus) = 0;
};

} // namespace platform
