#include "platform/keys/KeyIdentity.h"

#include "platform/keys/KeyPlaces.h"

#include <span>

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

// The active group of the key, and its symbol there with no modifier.
struct Plain {
    xkb_layout_index_t layout;
    xkb_keysym_t symbol;
};

std::optional<Plain> plainSymbol(xkb_keymap* keymap, xkb_keycode_t keycode, xkb_layout_index_t layout)
{
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap, keycode);
    if (layouts == 0)
        return std::nullopt;
    // Groups beyond the key's own wrap round, as the server does.
    layout %= layouts;
    const auto plain = symbolsAt(keymap, keycode, layout, 0);
    if (plain.empty())
        return std::nullopt;
    return Plain { layout, plain.front() };
}

} // namespace

std::optional<KeyName> keyNameOf(xkb_keymap* keymap, xkb_keycode_t keycode, xkb_layout_index_t layout)
{
    const auto plain = plainSymbol(keymap, keycode, layout);
    if (!plain)
        return std::nullopt;
    if (auto key = latinOrDigitInLayout(keymap, keycode, plain->layout))
        return KeyName::of(*key);
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap, keycode);
    for (xkb_layout_index_t other = 0; other < layouts; ++other)
        if (other != plain->layout)
            if (auto key = latinOrDigitInLayout(keymap, keycode, other))
                return KeyName::of(*key);
    // Only a key that writes a letter of another script stands for the US key
    // at its place; the German ö or the French comma do not.
    if (writesAnotherScript(plain->symbol)) {
        const char* place = xkb_keymap_key_get_name(keymap, keycode);
        if (auto key = place ? usKeyAt(place) : std::nullopt)
            return KeyName::of(*key);
    }
    return KeyName::of(plain->symbol);
}

std::optional<std::uint16_t> virtualKeyForKeycode(xkb_keymap* keymap, xkb_keycode_t keycode, xkb_layout_index_t layout,
    const KeyBindings& bindings)
{
    const auto plain = plainSymbol(keymap, keycode, layout);
    if (!plain)
        return std::nullopt;
    if (!writesAnotherScript(plain->symbol) && bindings.decides(plain->symbol))
        return bindings.virtualKey(plain->symbol);
    const auto key = keyNameOf(keymap, keycode, layout);
    return key ? bindings.virtualKey(key->symbol()) : std::nullopt;
}

} // namespace platform
