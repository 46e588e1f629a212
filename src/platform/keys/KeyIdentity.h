#pragma once

#include "platform/keys/KeyBindings.h"
#include "platform/keys/KeyName.h"

#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <optional>

namespace platform {

// The key a physical key is, the same in every layout and whatever Shift,
// Ctrl or Alt make of it; `layout` is the active group, as the key event
// reports it. The key is:
//   - for a letter or digit key, the Latin letter or digit it carries on any
//     level, in the active layout first, then in the others;
//   - for a key that writes a letter of another script, the US key at its
//     place: W in a Cyrillic layout is w;
//   - else the symbol it writes with no modifier: Shift+Alt is still Alt_L.
// This is the name the settings window records, and the key the game matches.
std::optional<KeyName> keyNameOf(xkb_keymap* keymap, xkb_keycode_t keycode, xkb_layout_index_t layout);

// The virtual-key code of a physical key, as `bindings` give it: for the
// symbol it writes with no modifier where the bindings name that symbol
// (the French "&" when chosen by name), else for its key (keyNameOf), so P
// pauses in a Cyrillic layout too.
std::optional<std::uint16_t> virtualKeyForKeycode(xkb_keymap* keymap, xkb_keycode_t keycode, xkb_layout_index_t layout,
    const KeyBindings& bindings = KeyBindings());

} // namespace platform
