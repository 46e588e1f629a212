#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace settings {

// The bytes of the file at `path`, as the game and the settings window read
// the settings file; nothing where there is no file. Throws platform::Error
// saying why it cannot be read, with the file as its subject: "is a folder,
// not a file", "is not a regular file", "cannot be read: Permission denied".
std::optional<std::string> fileBytes(const std::filesystem::path& path);

} // namespace settings
