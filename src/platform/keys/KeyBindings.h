#pragma once

#include "platform/keys/KeyTable.h"

#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>

namespace platform {

// Which keys stand for the game's actions. Keys are known by their identity
// (KeyName): a letter binds its key in any layout. Whatever keys are chosen,
// the game gets the virtual-key codes of the actions' default keys.
class KeyBindings {
public:
    // Each action on its default keys.
    KeyBindings();
    explicit KeyBindings(const KeyTable& keys);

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
