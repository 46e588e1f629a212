#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace settings {

// Where the player's settings live: vantor/vantor.conf in the folder that
// XDG_CONFIG_HOME names (an absolute path), else in ~/.config. Nothing where
// neither that nor HOME is known. `environment` reads a variable; unset, the
// process's own.
std::optional<std::filesystem::path> settingsFilePath(
    const std::function<std::optional<std::string>(const char*)>& environment = {});

} // namespace settings
