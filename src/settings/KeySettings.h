#pragma once

#include "settings/KeyNames.h"

namespace settings {

class SettingsGroup;

// [keys]: the keys of each action, as X11 key names.
struct KeySettings {
    static constexpr const char* Group = "keys";

    KeyNames names = defaultKeyNames();

    const std::vector<std::string>& operator[](KeyAction action) const
    {
        return names[static_cast<std::size_t>(action)];
    }

    // An empty value, an unknown name or a key another action has leaves the
    // action its default keys.
    void read(const SettingsGroup& group);
};

} // namespace settings
