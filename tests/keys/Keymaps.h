/*
 * Compiles xkb keymaps by layout name on first request and keeps them for the life of the process,
 * so tests can share them. Callers borrow the pointer and must not unref it.
 */
#pragma once

#include <xkbcommon/xkbcommon.h>

#include <map>
#include <memory>
#include <string>

namespace platform {

// Keymaps compiled from the same layout names the X server uses, once each.
class Keymaps {
public:
    xkb_keymap* get(const std::string& layout)
    {
        auto& keymap = m_keymaps[layout];
        // A new entry starts out null. If compiling fails it stays null, which the caller
        // receives, and the next call tries again.
        if (!keymap) {
            const xkb_rule_names names { "evdev", "pc105", layout.c_str(), "", "" };
            keymap.reset(xkb_keymap_new_from_names(m_context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
        }
        return keymap.get();
    }

private:
    struct Unref {
        void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
    };
    std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> m_context { xkb_context_new(XKB_CONTEXT_NO_FLAGS),
        &xkb_context_unref };
    std::map<std::string, std::unique_ptr<xkb_keymap, Unref>> m_keymaps;
};

inline Keymaps& keymaps()
{
    static Keymaps instance;
    return instance;
}

} // namespace platform
