#pragma once

#include <string_view>

namespace settings {

class SettingsGroup;

// Reads key=true|false into `value`; anything else is told and leaves it.
void readFlag(const SettingsGroup& group, std::string_view key, bool& value);

inline std::string_view flagText(bool value) { return value ? "true" : "false"; }

} // namespace settings
