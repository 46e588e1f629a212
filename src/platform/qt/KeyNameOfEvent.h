#pragma once

#include "platform/keys/KeyName.h"

#include <optional>

class QKeyEvent;

namespace platform {

// The key of a key event, as a player choosing keys means it: its identity
// in the X server's keymap (keyNameOf), read as it is at this moment, so it
// is the key the game matches in any layout; without an X server, the key of
// the symbol the window system reports.
std::optional<KeyName> keyNameOfEvent(const QKeyEvent& event);

} // namespace platform
