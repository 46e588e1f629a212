#pragma once

#include "platform/component/Form.h"
#include "platform/component/Keys.h"

#include <cstdint>

// One event as it reaches the game window's handlers.
struct HandlerEvent {
    enum class Kind : std::uint8_t {
        KeyDown,
        KeyUp,
        SpaceTimer,
        FTimer,
        MoveTimer,
        ShootTimer,
        KeyboardLost,
        // The window shown (a level begins) and closed: seen, never played again.
        Show,
        Close,
    };
    Kind kind = Kind::SpaceTimer;
    // Key events alone.
    std::uint16_t key = 0;
    platform::ShiftState shift = 0;
    // KeyboardLost alone.
    platform::KeyboardLoss loss = platform::KeyboardLoss::OtherProgram;

    bool operator==(const HandlerEvent&) const = default;
};

// Looks on as the game window's handlers work: at each event before and
// after its handler (also after one that failed), and at each level's load.
class HandlerTap {
public:
    virtual ~HandlerTap() = default;
    virtual void received(const HandlerEvent& event) = 0;
    virtual void handled(const HandlerEvent& event) noexcept = 0;
    // BeginLevel has read the level file into the enemy table.
    virtual void levelLoaded() = 0;
};
