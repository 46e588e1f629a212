#pragma once

#include <xkbcommon/xkbcommon.h>

#include <optional>
#include <string_view>

namespace platform {

// The key of the US layout at a place on the keyboard, by XKB's name for the
// place ("AD02" is w, "AD11" bracketleft): its letters, digits and punctuation.
std::optional<xkb_keysym_t> usKeyAt(std::string_view place);

// The key of the US layout at the place where the Russian layout has a
// lower-case Cyrillic letter: w for Cyrillic_tse, bracketleft for Cyrillic_ha.
std::optional<xkb_keysym_t> usKeyInPlaceOfRussian(xkb_keysym_t letter);

} // namespace platform
