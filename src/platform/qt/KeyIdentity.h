#pragma once

#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <optional>

namespace platform {

// The virtual-key code of a physical key, whatever Shift, Ctrl or Alt make of
// it. `layout` is the active group, as the key event reports it.
//   - Enter, Alt (AltGr too), Escape, Space and the arrows by the key's plain
//     symbol, so Shift+Alt is still Alt.
//   - A letter or digit key by the Latin letter or digit it carries on any
//     level, in the active layout first, then in the others.
//   - A key that only writes another script gives the US letter or digit of
//     its position: P pauses in a Cyrillic layout too.
std::optional<std::uint16_t> virtualKeyForKeycode(xkb_keymap* keymap, xkb_keycode_t keycode, xkb_layout_index_t layout);

} // namespace platform
