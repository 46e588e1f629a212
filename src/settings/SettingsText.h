#pragma once

#include "settings/Settings.h"

#include <string>
#include <vector>

namespace settings {

// One setting as the settings file holds it: [group] key=value.
struct SettingText {
    std::string group;
    std::string key;
    std::string value;

    bool operator==(const SettingText&) const = default;
};

// Every setting, in the text that reads back as the same value.
std::vector<SettingText> textsOf(const Settings& settings);

// The settings of `chosen` whose text is not the one in `shown`: what the
// player changed.
std::vector<SettingText> changedTexts(const std::vector<SettingText>& shown, const std::vector<SettingText>& chosen);

} // namespace settings
