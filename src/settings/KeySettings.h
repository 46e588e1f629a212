#pragma once

#include "settings/KeyAction.h"
#include "settings/KeyNames.h"

namespace settings {

class SettingsGroup;

// [keys]: the keys of each action, as X11 key names.
struct KeySettings {
    static constexpr const char* Group = "keys";

    KeyTable table;

    const KeyList& operator[](KeyAction action) const { return table[action]; }

    // An empty value, an unknown name or a key another action has leaves the
    // action its default keys.
    void read(const SettingsGroup& group);
};

} // namespace settings
