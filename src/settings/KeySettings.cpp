/*
 * Builds the key table from the keys group in two passes. The first gathers the usable choices and
 * complains of the others; the second hands them all to KeyTable::settle, because a clash can only
 * be judged once every action's choice is known.
 */
#include "settings/KeySettings.h"

#include "settings/SettingsGroup.h"

namespace settings {

void KeySettings::read(const SettingsGroup& group)
{
    KeyTable::Choices chosen;
    for (const KeyActionInfo& info : KeyActions) {
        const auto text = group.text(info.key);
        // An action missing from the file gets no entry in `chosen`, just like one whose line is
        // refused below.
        if (!text)
            continue;
        KeyList::Parsed parsed = KeyList::parse(*text);
        // One unknown name refuses the whole line, even where its other names are good.
        if (!parsed.unknown.empty())
            group.complain(info.key, "'" + parsed.unknown + "' is not an X11 key name");
        else if (parsed.keys.empty())
            group.complain(info.key, "names no key");
        else
            chosen[static_cast<std::size_t>(info.action)] = std::move(parsed.keys);
    }
    table = KeyTable::settle(chosen, [&](const KeyTable::Undone& undone) {
        // The complaint goes to the action that lost the key and names the one that keeps it.
        group.complain(infoOf(undone.action).key,
            "'" + undone.key.name() + "' is also the key of " + std::string(infoOf(undone.keeper).key));
    });
}

} // namespace settings
