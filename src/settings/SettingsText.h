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

} // namespace settings
