#pragma once

#include "settings/SettingsText.h"

#include <string>
#include <string_view>
#include <vector>

namespace settingswindow {

// The settings file's text with each of `settings` in it, read as the game
// reads it (settings/IniLines.h): a key already in its group gets the new
// value on its own line (every such line, where the key is there twice), a
// missing key is added at the end of its group, a missing group at the end of
// the file. Each value is written so that it reads back as itself. Every
// other line (comments, groups and keys of other programs or later versions,
// lines that cannot be read) stays byte for byte, with the file's own line
// ends; so does a comment after a replaced value.
std::string withSettings(std::string_view file, const std::vector<settings::SettingText>& settings);

} // namespace settingswindow
