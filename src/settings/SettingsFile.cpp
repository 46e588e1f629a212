/*
 * Appends the program's own folder and file name to the user's configuration folder, without
 * checking that either exists yet.
 */
#include "settings/SettingsFile.h"

#include "platform/folders/UserFolders.h"

namespace settings {

std::optional<std::filesystem::path> settingsFilePath(const std::function<std::optional<std::string>(const char*)>& environment)
{
    const auto folder = platform::configHome(environment);
    if (!folder)
        return std::nullopt;
    return *folder / "vantor" / "vantor.conf";
}

} // namespace settings
