#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A module of the player's own that takes the place of a built-in piece.
struct OwnMusicFile {
    std::filesystem::path path;
    std::vector<std::uint8_t> bytes;
};

// The largest file taken for a piece of music; anything larger is refused
// rather than read into memory.
inline constexpr std::uintmax_t MaxOwnMusicBytes = 64 * 1024 * 1024;

// The file in `folder` named after the piece, with any extension ("level3.it"
// for "level3"); the first by name where there are several. Nothing where
// there is none. Throws platform::Error naming the file where it cannot be
// read: not a regular file, too large, or refused by the system.
std::optional<OwnMusicFile> findOwnMusic(const std::filesystem::path& folder, const std::string& piece);
