#pragma once

#include <cstdint>

namespace platform {

// Virtual-key codes delivered to forms. Letters arrive as their upper-case
// ASCII code, so the P key is 'P' (80).
enum Key : std::uint16_t {
    KeyEnter = 13,
    KeyAlt = 18, // either Alt key
    KeyEscape = 27,
    KeySpace = 32,
    KeyLeft = 37,
    KeyUp = 38,
    KeyRight = 39,
    KeyDown = 40,
    KeyP = 80,
};

// The shift state that comes with a key event.
enum ShiftFlag : unsigned {
    ShiftDown = 1,
    AltDown = 2,
    CtrlDown = 4,
};
using ShiftState = unsigned;

} // namespace platform
