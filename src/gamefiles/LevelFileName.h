#pragma once

#include <cstdint>
#include <string>

namespace gamefiles {

// "Levels\LevVTR" + the level in decimal + ".lvl"; used to open the file and
// in the bad-number message.
std::string levelFileName(std::int32_t level);

} // namespace gamefiles
