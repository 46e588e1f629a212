#pragma once

#include "game/UnitVantor.h"
#include "platform/component/Timer.h"
#include "replay/Playback.h"
#include "replay/ReplayFile.h"

#include <cstdint>

namespace replay {

// Shows a replay in the game window at the speed it was played: the form's
// own timers stay still and the replay's events come when they came in the
// run. P pauses and resumes the watching, Escape ends it; at the end the last
// frame stays until Escape or Enter. No other key does anything, and no file
// is written.
class Watcher {
public:
    // Takes over the form's show, close and key handlers.
    Watcher(TForm1& form, const Replay& replay);
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

private:
    void start();
    void deliverDue();
    void keyUp(std::uint16_t key);
    void togglePause();
    std::int64_t now() const;

    TForm1& m_form;
    Playback m_playback;
    // Fires when the next event is due.
    platform::Timer m_clock;
    // When the level began, on the backend's clock, moved on by every pause.
    std::int64_t m_startMicroseconds = 0;
    std::int64_t m_pausedAt = 0;
    bool m_paused = false;
    bool m_started = false;
};

} // namespace replay
