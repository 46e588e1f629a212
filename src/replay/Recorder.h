#pragma once

#include "game/HandlerTap.h"
#include "game/UnitVantor.h"
#include "replay/ReplayFile.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace replay {

// Records every level played in the game window, from the moment its level
// file is loaded until it stops: the level's end or the ship's loss (the
// frame tick stops itself), the window left (Escape) or closed, or the level
// begun again. The event that left the window or began the level again is no
// part of the replay. Each replay is handed to `keep` as the level stops.
class Recorder : public HandlerTap {
public:
    using Keep = std::function<void(const Replay&)>;

    // Taps the form's handlers until destroyed.
    Recorder(TForm1& form, Keep keep);
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void received(const HandlerEvent& event) override;
    void handled(const HandlerEvent& event) noexcept override;
    void levelLoaded() override;

private:
    void begin();
    void takeStart();
    void finish();
    // Takes back the last event: it stopped the level rather than playing in it.
    void dropLastEvent();
    std::int64_t milliseconds() const;

    TForm1& m_form;
    Keep m_keep;
    std::optional<Replay> m_replay;
    std::int64_t m_startMicroseconds = 0;
    std::int64_t m_ticks = 0;
    bool m_loaded = false;
    bool m_startTaken = false;
};

} // namespace replay
