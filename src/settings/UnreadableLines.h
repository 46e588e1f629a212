#pragma once

#include <filesystem>
#include <vector>

namespace settings {

// The numbers (from 1) of the settings file's lines that are neither blank, a
// comment (";" or "#"), a [group] nor key=value. The INI parser skips them
// without a word; the player is told instead.
std::vector<int> unreadableLines(const std::filesystem::path& path);

} // namespace settings
