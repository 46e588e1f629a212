#pragma once

#include "platform/component/PadScene.h"
#include "platform/gamepad/PadControl.h"

#include <cstdint>
#include <variant>

namespace platform {

// A key held down while the control is: what its release does is end the hold.
struct PadKey {
    std::uint16_t key;
    bool operator==(const PadKey&) const = default;
};
// A key pressed and released when the control is let go: a key that acts on
// its release (pause, Enter, Escape), so that a pad gone mid-press acts not.
struct PadTap {
    std::uint16_t key;
    bool operator==(const PadTap&) const = default;
};
// A click on the form's padConfirm control when the control is let go.
struct PadClick {
    bool operator==(const PadClick&) const = default;
};
using PadAction = std::variant<std::monostate, PadKey, PadTap, PadClick>;

// What pressing the control does in the scene. It is fixed at the press, so
// that the release undoes what the press did, whatever the scene is by then.
PadAction actionFor(PadControl control, PadScene scene);

} // namespace platform
