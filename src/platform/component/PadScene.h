#pragma once

namespace platform {

// What a gamepad's buttons stand for on a form at the moment one is pressed.
// The form tells; the gamepad service turns buttons into the keys (or the
// click) that the form already understands there.
enum class PadScene {
    // Pads do nothing here.
    None,
    // A and Start click the form's padConfirm control; nothing else acts.
    Menu,
    // Buttons are the game's keys: arrows, fire, torpedo, pause, Escape.
    Play,
    // Play has stopped and waits to go on: A and Start are the Enter key.
    Stopped,
};

} // namespace platform
