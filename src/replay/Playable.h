#pragma once

#include "replay/ReplayFile.h"

#include <cstdint>
#include <string>

namespace replay {

// The version this game is: a replay plays again only on its own.
std::string gameVersion();

// The path of the level file the game reads for `level`, as the system names it.
std::string levelFilePath(std::int32_t level);

// The hash of the bytes of that file in the working folder; throws
// platform::Error naming the file when it cannot be read.
std::uint64_t levelFileHash(std::int32_t level);

// Throws platform::Error, one line saying why, when `replay` cannot play
// again here: it comes from another version, or its level file is missing or
// has changed since the run.
void requirePlayable(const Replay& replay);

} // namespace replay
