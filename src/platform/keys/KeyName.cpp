/*
 * Reduces X11 key symbols to one identity per key and words that identity for the settings file
 * and for people. Each KeyName made from a name goes through KeyName::of, which folds case and
 * maps Russian letters to US keys, so equality can compare plain symbols. Labels are derived from
 * the stored symbol and its X11 name, trying the most specific wording first.
 */
#include "platform/keys/KeyName.h"

#include "platform/keys/KeyPlaces.h"

#include <array>
#include <cstdint>
#include <utility>

namespace platform {

namespace {

// Names people know that X11 spells otherwise, or that need more words.
constexpr std::array<std::pair<xkb_keysym_t, std::string_view>, 16> Labels { {
    { XKB_KEY_Return, "Enter" },
    { XKB_KEY_KP_Enter, "Keypad Enter" },
    { XKB_KEY_space, "Space" },
    { XKB_KEY_ISO_Level3_Shift, "AltGr" },
    { XKB_KEY_Escape, "Esc" },
    { XKB_KEY_BackSpace, "Backspace" },
    { XKB_KEY_Up, "Up arrow" },
    { XKB_KEY_Down, "Down arrow" },
    { XKB_KEY_Left, "Left arrow" },
    { XKB_KEY_Right, "Right arrow" },
    { XKB_KEY_Prior, "Page Up" },
    { XKB_KEY_Next, "Page Down" },
    { XKB_KEY_Print, "Print Screen" },
    { XKB_KEY_Caps_Lock, "Caps Lock" },
    { XKB_KEY_Num_Lock, "Num Lock" },
    { XKB_KEY_Scroll_Lock, "Scroll Lock" },
} };

std::optional<std::string_view> labelInTable(xkb_keysym_t symbol)
{
    for (const auto& [known, label] : Labels)
        if (known == symbol)
            return label;
    return std::nullopt;
}

// The character the key writes, in upper case, where it writes a visible one.
std::optional<std::string> characterOf(xkb_keysym_t symbol)
{
    // The code is 0 for a symbol that writes nothing, such as Alt_L, so this test drops those
    // along with control characters, space and delete.
    const std::uint32_t code = xkb_keysym_to_utf32(symbol);
    if (code <= 0x20 || code == 0x7f)
        return std::nullopt;
    char text[8];
    // The count includes the closing NUL, so 1 would mean empty text, and 0 or less that nothing
    // was written.
    if (xkb_keysym_to_utf8(xkb_keysym_to_upper(symbol), text, sizeof text) <= 1)
        return std::nullopt;
    return text;
}

// Sided keys: "Alt_R" is "Right Alt", "Control_R" "Right Ctrl".
std::optional<std::string> sidedLabel(std::string_view name)
{
    // The length test comes first: it keeps the index of the underscore in range and leaves at
    // least one character for the key's own name.
    if (name.size() < 3 || name[name.size() - 2] != '_' || (name.back() != 'L' && name.back() != 'R'))
        return std::nullopt;
    std::string_view key = name.substr(0, name.size() - 2);
    if (key == "Control")
        key = "Ctrl";
    return std::string(name.back() == 'L' ? "Left " : "Right ") + std::string(key);
}

// The order of the steps matters: the table overrides everything, and the keypad is tried before
// plain characters so that KP_7 reads "Keypad 7" and not "7".
std::string labelOf(xkb_keysym_t symbol, std::string_view name)
{
    if (auto known = labelInTable(symbol))
        return std::string(*known);
    if (name.starts_with("KP_")) {
        const xkb_keysym_t plain = xkb_keysym_from_name(std::string(name.substr(3)).c_str(), XKB_KEYSYM_NO_FLAGS);
        if (auto character = characterOf(symbol))
            return "Keypad " + *character;
        // Only the paging keys borrow their label from the table. KP_Prior becomes "Keypad Page
        // Up", while KP_Up falls through to "Keypad Up" rather than "Keypad Up arrow".
        if (plain == XKB_KEY_Prior || plain == XKB_KEY_Next)
            return "Keypad " + std::string(*labelInTable(plain));
        return "Keypad " + std::string(name.substr(3));
    }
    if (auto character = characterOf(symbol))
        return *character;
    if (auto sided = sidedLabel(name))
        return *sided;
    return std::string(name);
}

} // namespace

std::optional<KeyName> KeyName::named(std::string_view name)
{
    // xkbcommon needs a NUL-terminated string, which a string_view does not promise.
    const std::string text(name);
    xkb_keysym_t symbol = xkb_keysym_from_name(text.c_str(), XKB_KEYSYM_NO_FLAGS);
    if (symbol == XKB_KEY_NoSymbol)
        symbol = xkb_keysym_from_name(text.c_str(), XKB_KEYSYM_CASE_INSENSITIVE);
    return of(symbol);
}

std::optional<KeyName> KeyName::of(xkb_keysym_t symbol)
{
    if (symbol == XKB_KEY_NoSymbol)
        return std::nullopt;
    // Lower case has to come first, since the Russian rows hold lower-case letters only:
    // Cyrillic_TSE becomes Cyrillic_tse, then w. A symbol outside those rows keeps its lower-case
    // form.
    const xkb_keysym_t lower = xkb_keysym_to_lower(symbol);
    return KeyName(usKeyInPlaceOfRussian(lower).value_or(lower));
}

std::string KeyName::name() const
{
    char name[64];
    return xkb_keysym_get_name(m_symbol, name, sizeof name) > 0 ? name : "NoSymbol";
}

std::string KeyName::label() const { return labelOf(m_symbol, name()); }

bool writesAnotherScript(xkb_keysym_t symbol)
{
    // Below Greek, and from Latin Extended Additional to the CJK symbols,
    // lie Latin letters, punctuation and symbols.
    const std::uint32_t code = xkb_keysym_to_utf32(symbol);
    // Greek alpha (0x3B1) passes; the German ö (0xF6) and a curly quote (0x2019) do not, nor does
    // a symbol without a character, whose code is 0.
    return code >= 0x370 && (code < 0x1E00 || code >= 0x3000);
}

} // namespace platform
