#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace settings {

// Where the player's settings live: vantor/vantor.conf in the user's
// configuration folder (see platform::configHome). Nothing where that is not
// known. `environment` reads a variable; unset, the process's own.
std::optional<std::filesystem::path> settingsFilePath(
    const std::function<std::optional<std::string>(const char*)>& environment = {});

} // namespace settings
