#include "platform/keys/KeyPlaces.h"

#include <algorithm>
#include <array>
#include <span>

namespace platform {

namespace {

// One row of the main block: XKB names its places by the row and a column
// counted from 1 ("AD01" is the first of row AD).
struct Row {
    std::string_view name;
    // The US layout's keys: printable ASCII symbols are their characters.
    std::string_view us;
    // The Russian layout's lower-case letters in the same places.
    std::span<const xkb_keysym_t> russian;
};

constexpr std::array<xkb_keysym_t, 12> RussianTop { XKB_KEY_Cyrillic_shorti, XKB_KEY_Cyrillic_tse, XKB_KEY_Cyrillic_u,
    XKB_KEY_Cyrillic_ka, XKB_KEY_Cyrillic_ie, XKB_KEY_Cyrillic_en, XKB_KEY_Cyrillic_ghe, XKB_KEY_Cyrillic_sha,
    XKB_KEY_Cyrillic_shcha, XKB_KEY_Cyrillic_ze, XKB_KEY_Cyrillic_ha, XKB_KEY_Cyrillic_hardsign };
constexpr std::array<xkb_keysym_t, 11> RussianMiddle { XKB_KEY_Cyrillic_ef, XKB_KEY_Cyrillic_yeru, XKB_KEY_Cyrillic_ve,
    XKB_KEY_Cyrillic_a, XKB_KEY_Cyrillic_pe, XKB_KEY_Cyrillic_er, XKB_KEY_Cyrillic_o, XKB_KEY_Cyrillic_el,
    XKB_KEY_Cyrillic_de, XKB_KEY_Cyrillic_zhe, XKB_KEY_Cyrillic_e };
constexpr std::array<xkb_keysym_t, 9> RussianBottom { XKB_KEY_Cyrillic_ya, XKB_KEY_Cyrillic_che, XKB_KEY_Cyrillic_es,
    XKB_KEY_Cyrillic_em, XKB_KEY_Cyrillic_i, XKB_KEY_Cyrillic_te, XKB_KEY_Cyrillic_softsign, XKB_KEY_Cyrillic_be,
    XKB_KEY_Cyrillic_yu };
constexpr std::array<xkb_keysym_t, 1> RussianTilde { XKB_KEY_Cyrillic_io };

constexpr std::array<Row, 4> Rows { {
    { "AE", "1234567890-=", {} },
    { "AD", "qwertyuiop[]", RussianTop },
    { "AC", "asdfghjkl;'", RussianMiddle },
    { "AB", "zxcvbnm,./", RussianBottom },
} };

// The two places outside the rows' numbering.
constexpr std::array<Row, 2> Singles { {
    { "TLDE", "`", RussianTilde },
    { "BKSL", "\\", {} },
} };

} // namespace

std::optional<xkb_keysym_t> usKeyAt(std::string_view place)
{
    for (const Row& single : Singles)
        if (place == single.name)
            return static_cast<xkb_keysym_t>(single.us.front());
    if (place.size() != 4 || place[2] < '0' || place[2] > '9' || place[3] < '0' || place[3] > '9')
        return std::nullopt;
    const std::size_t column = static_cast<std::size_t>((place[2] - '0') * 10 + (place[3] - '0'));
    for (const Row& row : Rows)
        if (place.substr(0, 2) == row.name && column >= 1 && column <= row.us.size())
            return static_cast<xkb_keysym_t>(row.us[column - 1]);
    return std::nullopt;
}

std::optional<xkb_keysym_t> usKeyInPlaceOfRussian(xkb_keysym_t letter)
{
    for (const auto& rows : { std::span<const Row>(Rows), std::span<const Row>(Singles) })
        for (const Row& row : rows)
            if (auto at = std::ranges::find(row.russian, letter); at != row.russian.end())
                return static_cast<xkb_keysym_t>(row.us[static_cast<std::size_t>(at - row.russian.begin())]);
    return std::nullopt;
}

} // namespace platform
