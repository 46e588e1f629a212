#pragma once

#include <xkbcommon/xkbcommon.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// One key, as the settings file names it and the game matches it. Its
// identity is a key symbol that stays the same in every keyboard layout:
//   - Shift makes no other key: "P" is "p";
//   - a letter of the Russian layout is the US key at its place:
//     "Cyrillic_tse" is "w", "Cyrillic_ha" is "bracketleft", so a key
//     chosen in one layout is the same key in the other.
// Two names are one key when their identities are equal; that is all a
// clash between two actions is.
class KeyName {
public:
    // The key an X11 key symbol name stands for ("Alt_L", "space", "w"),
    // matched exactly, else in any case ("SPACE"); nothing for a name X11 has
    // no symbol for.
    static std::optional<KeyName> named(std::string_view name);
    // The key a symbol stands for; nothing for no symbol.
    static std::optional<KeyName> of(xkb_keysym_t symbol);

    xkb_keysym_t symbol() const { return m_symbol; }
    // Its X11 name, as the settings file keeps it: "Alt_L", "w".
    std::string name() const;
    // Its name as people know it: "Left Alt", "W", "Keypad Enter".
    std::string label() const;

    friend bool operator==(KeyName, KeyName) = default;

private:
    explicit KeyName(xkb_keysym_t symbol)
        : m_symbol(symbol)
    {
    }

    xkb_keysym_t m_symbol;
};

// Whether the symbol writes a letter of a script other than Latin (Cyrillic,
// Greek...): such a key is known by its place on the keyboard.
bool writesAnotherScript(xkb_keysym_t symbol);

} // namespace platform
