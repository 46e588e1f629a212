#include "platform/keys/KeyBindings.h"

#include "platform/keys/KeyActions.h"

#include <algorithm>
#include <ostream>
#include <utility>
#include <vector>

namespace platform {

namespace {

constexpr std::size_t ActionCount = KeyActions.size();

using Keys = std::vector<xkb_keysym_t>;

// A letter is known by its lower-case symbol, whichever case names it.
xkb_keysym_t identity(xkb_keysym_t symbol)
{
    return symbol >= XKB_KEY_A && symbol <= XKB_KEY_Z ? symbol - XKB_KEY_A + XKB_KEY_a : symbol;
}

std::vector<std::string> namesIn(std::string_view text)
{
    std::vector<std::string> names;
    std::string name;
    for (char c : text) {
        if (c == ',' || c == ' ' || c == '\t') {
            if (!name.empty())
                names.push_back(std::exchange(name, {}));
        } else {
            name += c;
        }
    }
    if (!name.empty())
        names.push_back(name);
    return names;
}

xkb_keysym_t symbolNamed(const std::string& name)
{
    const xkb_keysym_t exact = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS);
    if (exact != XKB_KEY_NoSymbol)
        return exact;
    return xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_CASE_INSENSITIVE);
}

// The keys named in `text`, or the first name no key has.
struct Parsed {
    Keys keys;
    std::string unknown;
};

Parsed parse(std::string_view text)
{
    Parsed parsed;
    for (const std::string& name : namesIn(text)) {
        const xkb_keysym_t symbol = symbolNamed(name);
        if (symbol == XKB_KEY_NoSymbol) {
            parsed.unknown = name;
            return parsed;
        }
        if (std::find(parsed.keys.begin(), parsed.keys.end(), identity(symbol)) == parsed.keys.end())
            parsed.keys.push_back(identity(symbol));
    }
    return parsed;
}

std::string nameOf(xkb_keysym_t symbol)
{
    char name[64];
    return xkb_keysym_get_name(symbol, name, sizeof name) > 0 ? name : "?";
}

std::array<Keys, ActionCount> defaults()
{
    std::array<Keys, ActionCount> keys;
    for (std::size_t a = 0; a < ActionCount; ++a)
        keys[a] = parse(KeyActions[a].defaults).keys;
    return keys;
}

std::optional<xkb_keysym_t> shared(const Keys& a, const Keys& b)
{
    for (xkb_keysym_t key : a)
        if (std::find(b.begin(), b.end(), key) != b.end())
            return key;
    return std::nullopt;
}

// The defaults alone have nothing to tell.
std::ostream& nowhere()
{
    static std::ostream stream(nullptr);
    return stream;
}

} // namespace

KeyBindings::KeyBindings()
    : KeyBindings({}, nowhere())
{
}

KeyBindings::KeyBindings(const std::map<std::string, std::string>& chosen, std::ostream& errors)
{
    const std::array<Keys, ActionCount> standard = defaults();
    std::array<Keys, ActionCount> keys = standard;
    std::array<bool, ActionCount> ownChoice {};

    for (const auto& [action, text] : chosen) {
        const auto* found = std::find_if(KeyActions.begin(), KeyActions.end(),
            [&](const KeyActionInfo& info) { return info.key == action; });
        if (found == KeyActions.end()) {
            errors << "[keys] " << action << ": no such action; the actions are up, down, left, right, laser, torpedo, "
                      "pause, continue and title\n";
            continue;
        }
        const std::size_t a = static_cast<std::size_t>(found - KeyActions.begin());
        Parsed parsed = parse(text);
        if (!parsed.unknown.empty()) {
            errors << "[keys] " << action << ": no key is named \"" << parsed.unknown << "\"; " << action
                   << " keeps its default keys\n";
            continue;
        }
        if (parsed.keys.empty()) {
            errors << "[keys] " << action << ": no key given; " << action << " keeps its default keys\n";
            continue;
        }
        keys[a] = std::move(parsed.keys);
        ownChoice[a] = true;
    }

    // A key wanted by two actions goes to neither player's choice: each action
    // chosen onto a key that another holds goes back to its defaults, which
    // may free or take keys in turn, until no key is bound twice. The
    // defaults never share a key, so this ends.
    for (bool changed = true; changed;) {
        changed = false;
        std::array<bool, ActionCount> clash {};
        for (std::size_t a = 0; a < ActionCount; ++a) {
            if (!ownChoice[a])
                continue;
            for (std::size_t b = 0; b < ActionCount && !clash[a]; ++b) {
                if (b == a)
                    continue;
                if (auto key = shared(keys[a], keys[b])) {
                    clash[a] = true;
                    errors << "[keys] " << KeyActions[a].key << ": " << nameOf(*key) << " is bound to " << KeyActions[b].key
                           << " as well; " << KeyActions[a].key << " keeps its default keys\n";
                }
            }
        }
        for (std::size_t a = 0; a < ActionCount; ++a) {
            if (clash[a]) {
                keys[a] = standard[a];
                ownChoice[a] = false;
                changed = true;
            }
        }
    }

    for (std::size_t a = 0; a < ActionCount; ++a)
        for (xkb_keysym_t key : keys[a])
            m_bound[key] = KeyActions[a].code;
    for (const Keys& keysOfAction : standard)
        for (xkb_keysym_t key : keysOfAction)
            if (!m_bound.contains(key))
                m_released.insert(key);
}

bool KeyBindings::decides(xkb_keysym_t symbol) const
{
    const xkb_keysym_t key = identity(symbol);
    return m_bound.contains(key) || m_released.contains(key);
}

std::optional<std::uint16_t> KeyBindings::virtualKey(xkb_keysym_t symbol) const
{
    const xkb_keysym_t key = identity(symbol);
    if (auto bound = m_bound.find(key); bound != m_bound.end())
        return bound->second;
    if (m_released.contains(key))
        return std::nullopt;
    if (key >= XKB_KEY_a && key <= XKB_KEY_z)
        return static_cast<std::uint16_t>(key - XKB_KEY_a + 'A');
    if (key >= XKB_KEY_0 && key <= XKB_KEY_9)
        return static_cast<std::uint16_t>(key - XKB_KEY_0 + '0');
    return std::nullopt;
}

} // namespace platform
