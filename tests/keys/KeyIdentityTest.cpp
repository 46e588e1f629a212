#include "Keymaps.h"

#include "platform/keys/KeyIdentity.h"

#include "platform/component/Keys.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace platform {
namespace {

struct KeyCase {
    const char* layouts;
    xkb_layout_index_t active;
    const char* keyName;
    std::optional<std::uint16_t> expected;
};

std::ostream& operator<<(std::ostream& out, const KeyCase& c)
{
    return out << c.layouts << " group " << c.active << " key <" << c.keyName << ">";
}

class KeyIdentityTest : public testing::TestWithParam<KeyCase> { };

TEST_P(KeyIdentityTest, GivesTheCodeOfTheKey)
{
    const KeyCase& c = GetParam();
    xkb_keymap* keymap = keymaps().get(c.layouts);
    ASSERT_NE(keymap, nullptr) << "no keymap for " << c.layouts;
    const xkb_keycode_t keycode = xkb_keymap_key_by_name(keymap, c.keyName);
    ASSERT_NE(keycode, XKB_KEYCODE_INVALID);
    EXPECT_EQ(virtualKeyForKeycode(keymap, keycode, c.active), c.expected);
}

constexpr std::optional<std::uint16_t> none = std::nullopt;

INSTANTIATE_TEST_SUITE_P(Controls, KeyIdentityTest,
    testing::Values(
        // The game's keys, the keypad's Enter included.
        KeyCase { "us", 0, "RTRN", KeyEnter }, KeyCase { "us", 0, "KPEN", KeyEnter },
        KeyCase { "us", 0, "ESC", KeyEscape }, KeyCase { "us", 0, "SPCE", KeySpace },
        KeyCase { "us", 0, "LEFT", KeyLeft }, KeyCase { "us", 0, "UP", KeyUp },
        KeyCase { "us", 0, "RGHT", KeyRight }, KeyCase { "us", 0, "DOWN", KeyDown },
        KeyCase { "us", 0, "LALT", KeyAlt }, KeyCase { "us", 0, "RALT", KeyAlt },
        // AltGr of a layout with a third level.
        KeyCase { "de", 0, "RALT", KeyAlt }, KeyCase { "fr", 0, "RALT", KeyAlt },
        // Unchanged in a Cyrillic layout.
        KeyCase { "ru", 0, "RTRN", KeyEnter }, KeyCase { "ru", 0, "KPEN", KeyEnter },
        KeyCase { "ru", 0, "ESC", KeyEscape }, KeyCase { "ru", 0, "SPCE", KeySpace },
        KeyCase { "ru", 0, "LEFT", KeyLeft }, KeyCase { "ru", 0, "LALT", KeyAlt },
        // Keys the game has no use for.
        KeyCase { "us", 0, "FK01", none }, KeyCase { "us", 0, "TAB", none }, KeyCase { "us", 0, "LFSH", none }));

INSTANTIATE_TEST_SUITE_P(LettersAndDigits, KeyIdentityTest,
    testing::Values(
        KeyCase { "us", 0, "AD10", KeyP }, KeyCase { "us", 0, "AD01", 'Q' }, KeyCase { "us", 0, "AB07", 'M' },
        KeyCase { "us", 0, "AE01", '1' }, KeyCase { "us", 0, "AE10", '0' }, KeyCase { "us", 0, "AC10", none },
        // A Latin layout's own letters, wherever they lie.
        KeyCase { "fr", 0, "AD01", 'A' }, KeyCase { "fr", 0, "AC01", 'Q' }, KeyCase { "fr", 0, "AC10", 'M' },
        KeyCase { "fr", 0, "AD10", KeyP }, KeyCase { "de", 0, "AD06", 'Z' }, KeyCase { "de", 0, "AB01", 'Y' },
        // French digits need Shift; the key is still the digit's.
        KeyCase { "fr", 0, "AE01", '1' }, KeyCase { "fr", 0, "AE02", '2' }, KeyCase { "fr", 0, "AE10", '0' },
        // Punctuation in the place of a US letter is not that letter.
        KeyCase { "fr", 0, "AB07", none }, KeyCase { "de", 0, "AC10", none },
        // A Cyrillic layout: the US letter of the position.
        KeyCase { "ru", 0, "AD10", KeyP }, KeyCase { "ru", 0, "AD01", 'Q' }, KeyCase { "ru", 0, "AB07", 'M' },
        KeyCase { "ru", 0, "AE01", '1' }, KeyCase { "ru", 0, "AC10", none },
        // Two groups: the active one first, then the others.
        KeyCase { "us,ru", 1, "AD10", KeyP }, KeyCase { "us,ru", 1, "AC10", none },
        KeyCase { "us,fr", 0, "AD01", 'Q' }, KeyCase { "us,fr", 1, "AD01", 'A' },
        KeyCase { "ru,fr", 0, "AD01", 'A' }, KeyCase { "ru,fr", 1, "AB07", none },
        // A group beyond the key's own wraps round.
        KeyCase { "us,fr", 3, "AD01", 'A' }));

// The fault this guards against: with Shift held, Alt writes Meta, and Ctrl
// leaves it Alt; the key is the torpedo key in every case.
TEST(KeyIdentityShiftTest, AltWithShiftOrCtrlIsStillAlt)
{
    xkb_keymap* keymap = keymaps().get("us");
    ASSERT_NE(keymap, nullptr);
    for (const char* alt : { "LALT", "RALT" }) {
        const xkb_keycode_t altKey = xkb_keymap_key_by_name(keymap, alt);
        for (const char* held : { "LFSH", "RTSH", "LCTL" }) {
            std::unique_ptr<xkb_state, decltype(&xkb_state_unref)> state(xkb_state_new(keymap), &xkb_state_unref);
            xkb_state_update_key(state.get(), xkb_keymap_key_by_name(keymap, held), XKB_KEY_DOWN);
            const xkb_keysym_t written = xkb_state_key_get_one_sym(state.get(), altKey);
            if (std::string(held) != "LCTL") {
                EXPECT_TRUE(written == XKB_KEY_Meta_L || written == XKB_KEY_Meta_R) << held << "+" << alt;
            }
            EXPECT_EQ(virtualKeyForKeycode(keymap, altKey, 0), KeyAlt) << held << "+" << alt;
        }
    }
}

} // namespace
} // namespace platform
