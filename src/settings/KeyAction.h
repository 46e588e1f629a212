#pragma once

#include "platform/keys/KeyActions.h"

namespace settings {

// The game's actions and their default keys live with the key bindings.
using platform::infoOf;
using platform::KeyAction;
using platform::KeyActionInfo;
using platform::KeyActions;

} // namespace settings
