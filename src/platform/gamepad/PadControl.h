#pragma once

namespace platform {

// The parts of a game controller that act, each on its own: a direction held
// on both the D-pad and the stick stays held until both let it go.
enum class PadControl {
    DpadLeft,
    DpadUp,
    DpadRight,
    DpadDown,
    StickLeft,
    StickUp,
    StickRight,
    StickDown,
    A,
    B,
    RightTrigger,
    LeftTrigger,
    Start,
    Back,
};

} // namespace platform
