/*
 * Turns a keycode into one virtual-key code by trying ever looser matches and stopping at the
 * first hit. The key's level 0 symbol is compared with the fixed keys, then the active layout and
 * after it the others are searched for a Latin letter or digit, and last the key's position name
 * is read as a US key. Nothing is kept between calls, and the keymap is only read.
 */
#include "platform/qt/KeyIdentity.h"

#include "platform/Keys.h"

#include <array>
#include <span>
#include <string_view>

namespace platform {

namespace {

std::optional<std::uint16_t> keyForPlainSymbol(xkb_keysym_t symbol)
{
    switch (symbol) {
    case XKB_KEY_Return:
    case XKB_KEY_KP_Enter:
        return KeyEnter;
    case XKB_KEY_Alt_L:
    case XKB_KEY_Alt_R:
    case XKB_KEY_Meta_L:
    case XKB_KEY_Meta_R:
    case XKB_KEY_ISO_Level3_Shift: // AltGr
        return KeyAlt;
    case XKB_KEY_Escape:
        return KeyEscape;
    case XKB_KEY_space:
        return KeySpace;
    case XKB_KEY_Left:
    case XKB_KEY_KP_Left:
        return KeyLeft;
    case XKB_KEY_Up:
    case XKB_KEY_KP_Up:
        return KeyUp;
    case XKB_KEY_Right:
    case XKB_KEY_KP_Right:
        return KeyRight;
    case XKB_KEY_Down:
    case XKB_KEY_KP_Down:
        return KeyDown;
    default:
        return std::nullopt;
    }
}

std::optional<std::uint16_t> latinOrDigit(xkb_keysym_t symbol)
{
    if (symbol >= XKB_KEY_a && symbol <= XKB_KEY_z)
        return static_cast<std::uint16_t>(symbol - XKB_KEY_a + 'A');
    if (symbol >= XKB_KEY_A && symbol <= XKB_KEY_Z)
        return static_cast<std::uint16_t>(symbol - XKB_KEY_A + 'A');
    // Keypad digits have symbols of their own outside this range, so they find no match here.
    if (symbol >= XKB_KEY_0 && symbol <= XKB_KEY_9)
        return static_cast<std::uint16_t>(symbol - XKB_KEY_0 + '0');
    return std::nullopt;
}

// The span points into the keymap's own memory and must not outlive it; a key without symbols at
// this level gives an empty span.
std::span<const xkb_keysym_t> symbolsAt(xkb_keymap* keymap, xkb_keycode_t keycode, xkb_layout_index_t layout,
    xkb_level_index_t level)
{
    const xkb_keysym_t* symbols = nullptr;
    const int count = xkb_keymap_key_get_syms_by_level(keymap, keycode, layout, level, &symbols);
    return { symbols, static_cast<std::size_t>(count > 0 ? count : 0) };
}

// Lower levels win: a French key with an ampersand on level 0 and 1 on level 1 gives '1'.
std::optional<std::uint16_t> latinOrDigitInLayout(xkb_keymap* keymap, xkb_keycode_t keycode, xkb_layout_index_t layout)
{
    const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap, keycode, layout);
    for (xkb_level_index_t level = 0; level < levels; ++level)
        for (xkb_keysym_t symbol : symbolsAt(keymap, keycode, layout, level))
            if (auto key = latinOrDigit(symbol))
                return key;
    return std::nullopt;
}

// The letters and digits of the US layout by the names XKB gives key positions.
std::optional<std::uint16_t> usKeyAtPosition(std::string_view name)
{
    constexpr std::array<std::pair<std::string_view, std::string_view>, 4> rows { {
        { "AE", "1234567890" },
        { "AD", "QWERTYUIOP" },
        { "AC", "ASDFGHJKL" },
        { "AB", "ZXCVBNM" },
    } };
    if (name.size() != 4 || name[2] < '0' || name[2] > '9' || name[3] < '0' || name[3] > '9')
        return std::nullopt;
    const std::size_t column = static_cast<std::size_t>((name[2] - '0') * 10 + (name[3] - '0'));
    // "AD10" is column 10 of its row and gives 'P'; "AB08" lies past the seven keys of its row and
    // gives nothing. Column 0 must be refused, as the unsigned subtraction below would wrap.
    for (const auto& [row, keys] : rows)
        if (name.substr(0, 2) == row && column >= 1 && column <= keys.size())
            return static_cast<std::uint16_t>(keys[column - 1]);
    return std::nullopt;
}

} // namespace

std::optional<std::uint16_t> virtualKeyForKeycode(xkb_keymap* keymap, xkb_keycode_t keycode, xkb_layout_index_t layout)
{
    // A key without layouts must leave here, since the remainder below would divide by zero.
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap, keycode);
    if (layouts == 0)
        return std::nullopt;
    // Groups beyond the key's own wrap round, as the server does.
    layout %= layouts;

    const auto plain = symbolsAt(keymap, keycode, layout, 0);
    // The calls to front() below rely on at least one symbol.
    if (plain.empty())
        return std::nullopt;
    if (auto key = keyForPlainSymbol(plain.front()))
        return key;

    if (auto key = latinOrDigitInLayout(keymap, keycode, layout))
        return key;
    for (xkb_layout_index_t other = 0; other < layouts; ++other)
        if (other != layout)
            if (auto key = latinOrDigitInLayout(keymap, keycode, other))
                return key;

    // Only a key that writes a character of another script stands in for the
    // US key at its place; punctuation such as the French comma does not.
    if (xkb_keysym_to_utf32(plain.front()) < 0x80)
        return std::nullopt;
    const char* name = xkb_keymap_key_get_name(keymap, keycode);
    return name ? usKeyAtPosition(name) : std::nullopt;
}

} // namespace platform
