/*
 * Builds a level file's relative path: level 3 gives Levels\LevVTR3.lvl.
 */
#include "gamefiles/LevelFileName.h"

namespace gamefiles {

std::string levelFileName(std::int32_t level)
{
    return "Levels\\LevVTR" + std::to_string(level) + ".lvl";
}

} // namespace gamefiles
