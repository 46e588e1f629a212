/*
 * Splits, joins and checks lists of X11 key names and finds keys that serve two actions. A
 * KeyNames holds one list for each action, placed by the action's number, which is how
 * keyConflicts turns an index back into an action. Names are kept as spelled; only the search for
 * conflicts ignores case.
 */
#include "settings/KeyNames.h"

#include <xkbcommon/xkbcommon.h>

#include <algorithm>

namespace settings {

namespace {

// The key's identity: the lower-case symbol, as Shift is ignored.
xkb_keysym_t identityOf(const std::string& name)
{
    return xkb_keysym_to_lower(xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS));
}

} // namespace

std::vector<std::string> splitKeyNames(std::string_view text)
{
    std::vector<std::string> names;
    constexpr std::string_view Separators = " \t,";
    std::size_t start = text.find_first_not_of(Separators);
    while (start != std::string_view::npos) {
        // The last name has no separator after it, so the "not found" result is cut down to the
        // size of the text.
        const std::size_t end = std::min(text.find_first_of(Separators, start), text.size());
        std::string name(text.substr(start, end - start));
        // Compared as spelled: "a a" gives one name, "a A" keeps both. The first place of a name
        // decides its order.
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
        start = text.find_first_not_of(Separators, end);
    }
    return names;
}

std::string joinKeyNames(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : " ") + name;
    return text;
}

bool isKeyName(std::string_view name)
{
    return xkb_keysym_from_name(std::string(name).c_str(), XKB_KEYSYM_NO_FLAGS) != XKB_KEY_NoSymbol;
}

KeyNames defaultKeyNames()
{
    KeyNames names;
    for (const KeyActionInfo& info : KeyActions)
        names[static_cast<std::size_t>(info.action)] = splitKeyNames(info.defaults);
    return names;
}

// Each pair of actions is looked at once, the lower number first, so a key shared by three actions
// gives three entries. Names that are no key all have the identity NoSymbol and would match one
// another, so they are left out.
std::vector<KeyConflict> keyConflicts(const KeyNames& names)
{
    std::vector<KeyConflict> found;
    for (std::size_t first = 0; first < names.size(); ++first)
        for (std::size_t second = first + 1; second < names.size(); ++second)
            for (const std::string& name : names[first])
                for (const std::string& other : names[second])
                    if (identityOf(name) == identityOf(other) && identityOf(name) != XKB_KEY_NoSymbol)
                        found.push_back({ name, static_cast<KeyAction>(first), static_cast<KeyAction>(second) });
    return found;
}

} // namespace settings
