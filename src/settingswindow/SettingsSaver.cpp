/*
 * Reads the settings file, merges the given settings into its text and writes the whole text back.
 * A read that throws ends the save before anything on disk is touched.
 */
#include "settingswindow/SettingsSaver.h"

#include "gamefiles/SaveFile.h"
#include "platform/component/Error.h"
#include "settings/FileBytes.h"
#include "settingswindow/IniEdit.h"

#include <system_error>

namespace settingswindow {

void saveSettings(const std::filesystem::path& path, const std::vector<settings::SettingText>& settings)
{
    std::optional<std::string> bytes;
    try {
        bytes = settings::fileBytes(path);
    } catch (const platform::Error& error) {
        throw platform::Error(std::string("It ") + error.what());
    }
    // Where fileBytes returns nothing, the settings go into an empty text.
    const std::string text = withSettings(bytes.value_or(""), settings);
    std::error_code error;
    // A folder that is already there leaves `error` clear.
    std::filesystem::create_directories(path.parent_path(), error);
    if (error)
        throw platform::Error("Its folder " + path.parent_path().string() + " cannot be made: " + error.message());
    gamefiles::saveSystemFile(path.string(), text);
}

} // namespace settingswindow
