#pragma once

#include "platform/keys/KeyBindings.h"

#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <optional>

namespace platform {

// The virtual-key code of a physical key, whatever Shift, Ctrl or Alt make of
// it, as `bindings` give it for the key's identity. `layout` is the active
// group, as the key event reports it. The identity is:
//   - the key's plain symbol where the bindings name it (Enter, Alt and AltGr,
//     Escape, Space, the arrows by default), so Shift+Alt is still Alt;
//   - for a letter or digit key, the Latin letter or digit it carries on any
//     level, in the active layout first, then in the others;
//   - for a key that only writes another script, the US letter or digit of
//     its position: P pauses in a Cyrillic layout too.
std::optional<std::uint16_t> virtualKeyForKeycode(xkb_keymap* keymap, xkb_keycode_t keycode, xkb_layout_index_t layout,
    const KeyBindings& bindings = KeyBindings());

} // namespace platform
