#pragma once

#include <string>

class GameRun;

namespace leveltool {

// Shows the game window of `run` with the level file `path` in place of its
// level, as a start from the title does. Throws platform::Error with the
// game's file-error text, or with why the tool does not read the file.
void startLevelFile(GameRun& run, const std::string& path);

} // namespace leveltool
