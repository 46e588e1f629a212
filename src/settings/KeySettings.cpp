#include "settings/KeySettings.h"

#include "settings/SettingsGroup.h"

namespace settings {

void KeySettings::read(const SettingsGroup& group)
{
    const KeyNames defaults = defaultKeyNames();
    std::array<bool, KeyActions.size()> chosen {};
    for (const KeyActionInfo& info : KeyActions) {
        const auto text = group.text(info.key);
        if (!text)
            continue;
        std::vector<std::string> keys = splitKeyNames(*text);
        if (keys.empty()) {
            group.complain(info.key, "names no key");
            continue;
        }
        bool known = true;
        for (const std::string& name : keys)
            if (known && !isKeyName(name)) {
                group.complain(info.key, "'" + name + "' is not an X11 key name");
                known = false;
            }
        if (!known)
            continue;
        const auto at = static_cast<std::size_t>(info.action);
        names[at] = std::move(keys);
        chosen[at] = true;
    }
    // Of two actions that share a key, the one the player chose goes back to
    // its default (the later one where both were chosen). That default may
    // meet another choice, so this repeats; the defaults share no key, so it ends.
    for (auto conflicts = keyConflicts(names); !conflicts.empty(); conflicts = keyConflicts(names)) {
        const KeyConflict& conflict = conflicts.front();
        const KeyAction undone = chosen[static_cast<std::size_t>(conflict.second)] ? conflict.second : conflict.first;
        const KeyAction keeper = undone == conflict.second ? conflict.first : conflict.second;
        group.complain(infoOf(undone).key,
            "'" + conflict.name + "' is also the key of " + std::string(infoOf(keeper).key));
        names[static_cast<std::size_t>(undone)] = defaults[static_cast<std::size_t>(undone)];
        chosen[static_cast<std::size_t>(undone)] = false;
    }
}

} // namespace settings
