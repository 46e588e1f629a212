#pragma once

#include "settings/SettingsText.h"

#include <filesystem>
#include <vector>

namespace settingswindow {

// Puts `settings` into the settings file at `path` as it is on disk now (see
// withSettings): its other lines, changed by hand meanwhile, stay. Makes
// its folder where there is none, with the safe save of the game's progress:
// the old file stays whole until the new one is complete on disk. Throws
// platform::Error saying why the file cannot be read or written; the file is
// then as it was.
void saveSettings(const std::filesystem::path& path, const std::vector<settings::SettingText>& settings);

} // namespace settingswindow
