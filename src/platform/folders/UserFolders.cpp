/*
 * Finds the user's configuration and data folders from environment variables alone, without
 * checking that they exist or creating them.
 */
#include "platform/folders/UserFolders.h"

#include <cstdlib>

namespace platform {

namespace {

std::optional<std::filesystem::path> userFolder(
    const Environment& environment, const char* variable, const std::filesystem::path& underHome)
{
    const auto read = [&](const char* name) -> std::optional<std::string> {
        // A supplied reader replaces getenv entirely: a variable it reports as unset is not looked
        // up in the process.
        if (environment)
            return environment(name);
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    if (const auto named = read(variable); named && !named->empty() && named->front() == '/')
        return std::filesystem::path(*named);
    // Unlike the XDG variable, HOME need only be non-empty. With HOME=/home/user, the
    // configuration folder becomes /home/user/.config.
    if (const auto home = read("HOME"); home && !home->empty())
        return std::filesystem::path(*home) / underHome;
    return std::nullopt;
}

} // namespace

std::optional<std::filesystem::path> configHome(const Environment& environment)
{
    return userFolder(environment, "XDG_CONFIG_HOME", ".config");
}

std::optional<std::filesystem::path> dataHome(const Environment& environment)
{
    return userFolder(environment, "XDG_DATA_HOME", ".local/share");
}

} // namespace platform
