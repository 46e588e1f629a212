#pragma once

#include <xkbcommon/xkbcommon.h>

#include <array>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace platform {

// Which keys stand for the game's actions. Keys are named as X11 key names
// ("Left", "space", "Alt_L", "x") and known by their identity (KeyIdentity):
// the symbol a key writes with no modifier, or for a letter or digit key the
// Latin letter or digit it stands for, so a letter binds its key in any layout.
// Whatever keys are chosen, the game gets the virtual-key codes of the
// actions' default keys.
class KeyBindings {
public:
    // Each action on its default keys.
    KeyBindings();
    // The actions named in `chosen` on the keys given there, names separated
    // by commas or spaces; the others on their defaults. An unknown action or
    // key name, or a key that would be bound to two actions, is told in one
    // line on `errors`, and the action keeps its default keys.
    KeyBindings(const std::map<std::string, std::string>& chosen, std::ostream& errors);

    // Whether these bindings have a say about the key known by `symbol`: it
    // is bound to an action, or it is a default key of an action bound elsewhere.
    bool decides(xkb_keysym_t symbol) const;
    // The virtual-key code of the key known by `symbol`: its action's code;
    // nothing for a default key no longer bound; for any other letter or
    // digit its upper-case code; else nothing.
    std::optional<std::uint16_t> virtualKey(xkb_keysym_t symbol) const;

private:
    std::map<xkb_keysym_t, std::uint16_t> m_bound;
    // Default keys of actions that are bound to other keys now.
    std::set<xkb_keysym_t> m_released;
};

} // namespace platform
