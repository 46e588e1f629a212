#pragma once

#include <cstdint>
#include <string>

namespace leveltool {

// The largest level file the tool reads. A level of a hundred enemies takes a
// few kilobytes; the game keeps a whole line in memory, however long.
inline constexpr std::uintmax_t LargestLevelFile = 16u << 20;

// Why `path` is not read as a level file: not a regular file (a named pipe or
// a device could block or never end) or larger than any level. Empty when it
// may be read; a missing or unreadable file is left to the game's own open,
// which reports it with the game's text.
std::string refusalFor(const std::string& path);

// Quotes the start of a line for a message: printable ASCII as it is, every
// other byte as \xNN, "..." where the text went on.
std::string quoted(const std::string& text, bool shortened);

} // namespace leveltool
