#pragma once

#include "platform/component/Backend.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A backend with no display for tests, fuzzing, benchmarks and tools.
// Time is a virtual clock in milliseconds that moves only when advance() is
// called; due timer events fire in order of their due time, and events due
// at the same moment in the order their timers were scheduled. Message and
// error boxes are recorded; while one is "open", whileBoxOpen runs and may
// let time pass, so timers fire inside the box as in a nested loop. A timer is
// never fired while its own handler runs; after an event its next one is due
// one interval later, or, if the handler let that moment pass, at the first
// period boundary from the time it returned.
class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(Size screen = { 1920, 1080 }, Scaling scaling = Scaling::None);
    ~HeadlessBackend() override;

    struct Box {
        BoxKind kind;
        std::string title;
        std::string text;
    };

    // A clip started at a moment of the virtual clock. The name is the clip's
    // own: clips live as long as the program, or at least as long as a test looks.
    struct PlayedSound {
        std::int64_t time;
        std::string_view name;
        bool operator==(const PlayedSound&) const = default;
    };
    // The sounds kept: the latest ones, so that a long run's record stays
    // small and recording never allocates.
    static constexpr std::size_t SoundsKept = 4096;

    // How forms show their frames, and the display's refresh in frames a
    // second; before any form is made. In a mode other than Tick the forms
    // in motion are shown at each refresh on the virtual clock.
    void chooseMotion(MotionMode mode, int refreshRate = 60);

    std::int64_t now() const { return m_now; }
    // Moves the clock forward by `milliseconds`, firing every timer event that
    // falls due on the way, each at its due time.
    void advance(std::int64_t milliseconds);

    const std::vector<Box>& boxes() const { return m_boxes; }
    void clearBoxes() { m_boxes.clear(); }
    // Runs while each box is open (after it is recorded); unset, boxes close at once.
    std::function<void(const Box&)> whileBoxOpen;

    // The clips started since the last clearSounds(), in order; the latest
    // SoundsKept of them.
    std::vector<PlayedSound> sounds() const;
    void clearSounds();

    // What the program asked of the music, at a moment of the virtual clock.
    // Pieces are loaded as the real backend loads them, so bytes that would
    // not play there are refused here too; none is heard.
    enum class MusicAction { Play, Pause, Resume, FadeOut };
    struct MusicCall {
        std::int64_t time;
        MusicAction action;
        // The piece's name for Play; empty otherwise.
        std::string piece;
        // The fade's length for FadeOut; 0 otherwise.
        std::chrono::milliseconds length {};
        bool operator==(const MusicCall&) const = default;
    };
    // The calls since the last clearMusicCalls(), in order; the latest
    // MusicCallsKept of them, so that recording within a tick never allocates.
    static constexpr std::size_t MusicCallsKept = 1024;
    const std::vector<MusicCall>& musicCalls() const { return m_musicCalls; }
    void clearMusicCalls() { m_musicCalls.clear(); }

    bool onScreen(const Form& form) const;
    // Runs at each rumble the program asks for; unset, nothing shakes.
    std::function<void(Rumble)> onRumble;
    bool quitRequested() const { return m_quit; }
    int exitStatus() const { return m_exitStatus; }

    // Clicks the topmost control of a visible form under the screen point
    // (x, y), if any, through the form's frame mapping: nothing on the bands.
    void click(Form& form, int x, int y);

    // The keyboard, as a window system hands it round: a form gets it when it
    // is shown and while a box is open the box has it.
    // The form that has it now, if any: the one keys and pads act on.
    Form* keyboardForm() const { return m_keyboard; }
    // Another program's window is activated (or the screen locks, or the
    // window is minimised): the form with the keyboard loses it.
    void activateOtherProgram();
    // The player comes back to a shown form.
    void activate(Form& form);

    Size screenSize() const override { return m_screen; }
    Scaling scaling() const override { return m_scaling; }
    MotionMode motionMode() const override { return m_motionMode; }
    void motionStarted(Form& form) override;
    std::int64_t clockMicroseconds() const override { return m_now * 1000; }
    // Surfaces keep their pixels in ordinary memory.
    std::unique_ptr<PixelMemory> surfaceMemory(Size) override { return nullptr; }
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
    // Returns at once: a test drives the loop with advance().
    int runLoop() override;
    void quit(int exitStatus) override;

private:
    struct Scheduled {
        Timer* timer;
        std::int64_t due;
        std::uint64_t sequence;
    };

    void finishFiring(const Scheduled& fired);
    void reschedule(const Scheduled& fired);
    void unschedule(const Timer& timer);
    // The next refresh due, in whole milliseconds, while forms are in motion.
    std::optional<std::int64_t> nextRefresh() const;
    void refresh();
    void recordMusic(MusicCall call);

    Size m_screen;
    Scaling m_scaling;
    MotionMode m_motionMode = MotionMode::Tick;
    std::int64_t m_refreshPeriod = 1'000'000 / 60;
    // Microseconds: the refreshes keep a steady grid from the clock's start.
    std::int64_t m_refreshDue = 0;
    std::vector<Form*> m_inMotion;
    std::int64_t m_now = 0;
    std::uint64_t m_nextSequence = 0;
    std::vector<Scheduled> m_timers;
    // Timers whose handler is running, innermost last.
    std::vector<const Timer*> m_firing;
    std::vector<Form*> m_shown;
    Form* m_keyboard = nullptr;
    std::vector<Box> m_boxes;
    // A ring of SoundsKept entries once full; m_soundCount counts every play.
    std::vector<PlayedSound> m_sounds;
    std::size_t m_soundCount = 0;
    std::vector<MusicCall> m_musicCalls;
    bool m_quit = false;
    int m_exitStatus = 0;
};

} // namespace platform
