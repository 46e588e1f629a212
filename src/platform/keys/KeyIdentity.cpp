#include "platform/keys/KeyIdentity.h"

#include <array>
#include <span>
#include <string_view>

namespace platform {

namespace {

// A Latin letter as its lower-case symbol, or a digit.
std::optional<xkb_keysym_t> latinOrDigit(xkb_keysym_t symbol)
{
    if ((symbol >= XKB_KEY_a && symbol <= XKB_KEY_z) || (symbol >= XKB_KEY_0 && symbol <= XKB_KEY_9))
        return symbol;
    if (symbol >= XKB_KEY_A && symbol <= XKB_KEY_Z)
        return symbol - XKB_KEY_A + XKB_KEY_a;
    return std::nullopt;
}

std::span<const xkb_keysym_t> symbolsAt(xkb_keymap* keymap, xkb_keycode_t keycode, xkb_layout_index_t layout,
    xkb_level_index_t level)
{
    const xkb_keysym_t* symbols = nullptr;
    const int count = xkb_keymap_key_get_syms_by_level(keymap, keycode, layout, level, &symbols);
    return { symbols, static_cast<std::size_t>(count > 0 ? count : 0) };
}

std::optional<xkb_keysym_t> latinOrDigitInLayout(xkb_keymap* keymap, xkb_keycode_t keycode, xkb_layout_index_t layout)
{
    const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap, keycode, layout);
    for (xkb_level_index_t level = 0; level < levels; ++level)
        for (xkb_keysym_t symbol : symbolsAt(keymap, keycode, layout, level))
            if (auto key = latinOrDigit(symbol))
                return key;
    return std::nullopt;
}

// The letters and digits of the US layout by the names XKB gives key positions.
std::optional<xkb_keysym_t> usKeyAtPosition(std::string_view name)
{
    constexpr std::array<std::pair<std::string_view, std::string_view>, 4> rows { {
        { "AE", "1234567890" },
        { "AD", "qwertyuiop" },
        { "AC", "asdfghjkl" },
        { "AB", "zxcvbnm" },
    } };
    if (name.size() != 4 || name[2] < '0' || name[2] > '9' || name[3] < '0' || name[3] > '9')
        return std::nullopt;
    const std::size_t column = static_cast<std::size_t>((name[2] - '0') * 10 + (name[3] - '0'));
    for (const auto& [row, keys] : rows)
        if (name.substr(0, 2) == row && column >= 1 && column <= keys.size())
            return static_cast<xkb_keysym_t>(keys[column - 1]);
    return std::nullopt;
}

} // namespace

std::optional<std::uint16_t> virtualKeyForKeycode(xkb_keymap* keymap, xkb_keycode_t keycode, xkb_layout_index_t layout,
    const KeyBindings& bindings)
{
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap, keycode);
    if (layouts == 0)
        return std::nullopt;
    // Groups beyond the key's own wrap round, as the server does.
    layout %= layouts;

    const auto plain = symbolsAt(keymap, keycode, layout, 0);
    if (plain.empty())
        return std::nullopt;
    if (bindings.decides(plain.front()))
        return bindings.virtualKey(plain.front());

    if (auto key = latinOrDigitInLayout(keymap, keycode, layout))
        return bindings.virtualKey(*key);
    for (xkb_layout_index_t other = 0; other < layouts; ++other)
        if (other != layout)
            if (auto key = latinOrDigitInLayout(keymap, keycode, other))
                return bindings.virtualKey(*key);

    // Only a key that writes a character of another script stands in for the
    // US key at its place; punctuation such as the French comma does not.
    if (xkb_keysym_to_utf32(plain.front()) < 0x80)
        return std::nullopt;
    const char* name = xkb_keymap_key_get_name(keymap, keycode);
    const auto key = name ? usKeyAtPosition(name) : std::nullopt;
    return key ? bindings.virtualKey(*key) : std::nullopt;
}

} // namespace platform
