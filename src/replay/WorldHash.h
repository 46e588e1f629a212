#pragma once

#include "game/UnitVantor.h"

#include <cstdint>

namespace replay {

// A hash of the world of this moment: ship, the level's enemies, both shot
// pools and their cursors, scroll, level and the form's timers on or off.
// Enemy slots beyond the level's are left out: earlier levels left them.
std::uint64_t worldHash(const TForm1& form);

} // namespace replay
