#pragma once

#include "settings/KeyAction.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace settings {

// The X11 key names bound to each action, in the order of KeyAction.
using KeyNames = std::array<std::vector<std::string>, KeyActions.size()>;

// The names in a value such as "Up, KP_Up" or "Up KP_Up", each once.
std::vector<std::string> splitKeyNames(std::string_view text);
// The names joined as the settings file holds them: "Up KP_Up".
std::string joinKeyNames(const std::vector<std::string>& names);

// Whether X11 knows the key by this exact name ("space", not "Space").
bool isKeyName(std::string_view name);

// Every action with its default keys.
KeyNames defaultKeyNames();

// A key that two actions share. Shift does not change a key, so "p" and "P"
// are one key.
struct KeyConflict {
    std::string name;
    KeyAction first;
    KeyAction second;
};

// Every key bound to two actions, each pair once, in the order of the actions.
std::vector<KeyConflict> keyConflicts(const KeyNames& names);

} // namespace settings
