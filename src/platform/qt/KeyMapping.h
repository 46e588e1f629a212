#pragma once

#include "platform/component/Keys.h"
#include "platform/keys/KeyBindings.h"

#include <optional>

namespace platform {

// The virtual-key code for a key event, or nothing for keys the forms never
// see, where there is no X server to tell a key's identity: by the symbol
// the window system reports (0 where it reports none) where the bindings
// name it, else by Qt's name for the key.
std::optional<std::uint16_t> virtualKeyFor(int qtKey, std::uint32_t symbol, const KeyBindings& bindings);

// The shift state for Qt keyboard modifiers.
ShiftState shiftStateFor(unsigned qtModifiers);

} // namespace platform
