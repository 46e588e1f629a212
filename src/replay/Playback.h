#pragma once

#include "game/UnitVantor.h"
#include "replay/ReplayFile.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace replay {

// Plays a replay again in the game window, one event at a time, and compares
// the world with the replay's hashes as it goes. The form's timers are fired
// by the replay alone from begin() on; nothing here writes any file.
class Playback {
public:
    Playback(TForm1& form, const Replay& replay);

    // The level as it began: its level file loaded (which requirePlayable has
    // checked), the rest of the world as the replay found it.
    void begin();

    bool finished() const { return m_next == m_replay.events.size(); }
    // When the next event is due, in milliseconds since the level began.
    std::int64_t nextDue() const { return m_replay.events[m_next].milliseconds; }
    void deliverNext();

    std::int64_t ticks() const { return m_ticks; }
    // The first second, counted in ticks of TicksPerHash, at whose end the
    // world was not the replay's.
    std::optional<std::int64_t> divergedAt() const { return m_divergedAt; }

private:
    void deliver(const HandlerEvent& event);

    TForm1& m_form;
    const Replay& m_replay;
    std::size_t m_next = 0;
    std::int64_t m_ticks = 0;
    std::optional<std::int64_t> m_divergedAt;
};

} // namespace replay
