#include "settings/SettingsFile.h"

#include <cstdlib>

namespace settings {

std::optional<std::filesystem::path> settingsFilePath(const std::function<std::optional<std::string>(const char*)>& environment)
{
    const auto variable = [&](const char* name) -> std::optional<std::string> {
        if (environment)
            return environment(name);
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    // A relative XDG_CONFIG_HOME is to be ignored, as an unset one.
    if (const auto config = variable("XDG_CONFIG_HOME"); config && !config->empty() && config->front() == '/')
        return std::filesystem::path(*config) / "vantor" / "vantor.conf";
    if (const auto home = variable("HOME"); home && !home->empty())
        return std::filesystem::path(*home) / ".config" / "vantor" / "vantor.conf";
    return std::nullopt;
}

} // namespace settings
