#pragma once

#include "platform/Keys.h"

#include <optional>

namespace platform {

// The virtual-key code for a Qt key, or nothing for keys the forms never see.
// Used where there is no X server to tell a key's identity.
std::optional<std::uint16_t> virtualKeyFor(int qtKey);

// The shift state for Qt keyboard modifiers.
ShiftState shiftStateFor(unsigned qtModifiers);

} // namespace platform
