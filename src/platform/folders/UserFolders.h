#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// Reads an environment variable: its value, or nothing where it is unset.
using Environment = std::function<std::optional<std::string>(const char* name)>;

// The user's folders as the XDG base directories name them: the folder that
// XDG_CONFIG_HOME (or XDG_DATA_HOME) names, else ~/.config (or
// ~/.local/share). A relative or empty XDG_* is ignored as an unset one.
// Nothing where HOME is not known either. `environment` reads a variable;
// unset, the process's own.
std::optional<std::filesystem::path> configHome(const Environment& environment = {});
std::optional<std::filesystem::path> dataHome(const Environment& environment = {});

} // namespace platform
