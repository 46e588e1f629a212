#include "Keymaps.h"

#include "platform/keys/KeyIdentity.h"

#include "platform/component/Keys.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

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

struct NameCase {
    const char* layouts;
    xkb_layout_index_t active;
    const char* keyName;
    const char* name;
};

// The name the settings window records for a key.
TEST(KeyNameOfTest, IsTheKeysNameInEveryLayout)
{
    const NameCase cases[] = {
        { "us", 0, "AD02", "w" }, { "ru", 0, "AD02", "w" }, { "us,ru", 1, "AD02", "w" }, { "ru,us", 0, "AD02", "w" },
        { "ru", 0, "AD11", "bracketleft" }, { "ru", 0, "AC10", "semicolon" }, { "ru", 0, "TLDE", "grave" },
        { "gr", 0, "AD03", "e" }, { "fr", 0, "AD01", "a" }, { "fr", 0, "AE01", "1" }, { "de", 0, "AC10", "odiaeresis" },
        { "fr", 0, "AB07", "comma" }, { "us", 0, "LALT", "Alt_L" }, { "ru", 0, "LALT", "Alt_L" },
        { "de", 0, "RALT", "ISO_Level3_Shift" }, { "ru", 0, "RTRN", "Return" }, { "us", 0, "KPEN", "KP_Enter" },
        { "ru", 0, "SPCE", "space" }, { "us", 0, "UP", "Up" }, { "us", 0, "LCTL", "Control_L" },
    };
    for (const NameCase& c : cases) {
        xkb_keymap* keymap = keymaps().get(c.layouts);
        ASSERT_NE(keymap, nullptr) << c.layouts;
        const auto key = keyNameOf(keymap, xkb_keymap_key_by_name(keymap, c.keyName), c.active);
        ASSERT_TRUE(key) << c.layouts << " <" << c.keyName << ">";
        EXPECT_EQ(key->name(), c.name) << c.layouts << " group " << c.active << " <" << c.keyName << ">";
    }
}

// Whether the key writes a letter or a digit, of any script, in both groups.
bool writesLettersOrDigits(xkb_keymap* keymap, xkb_keycode_t key)
{
    for (xkb_layout_index_t layout = 0; layout < 2; ++layout) {
        const xkb_keysym_t* written = nullptr;
        if (xkb_keymap_key_get_syms_by_level(keymap, key, layout, 0, &written) != 1)
            return false;
        const bool latin = (*written >= XKB_KEY_a && *written <= XKB_KEY_z) || (*written >= XKB_KEY_0 && *written <= XKB_KEY_9);
        if (!latin && !writesAnotherScript(*written))
            return false;
    }
    return true;
}

// What the settings window records for a letter or digit key, bound to Up,
// makes that key Up in both layouts of a Latin and a Cyrillic keymap,
// whichever is active; and no other such key is Up then.
TEST(KeyNameOfTest, AKeyChosenInOneLayoutIsThatKeyInTheOther)
{
    for (const char* layouts : { "us,ru", "ru,us", "us,ua", "us,gr" }) {
        xkb_keymap* keymap = keymaps().get(layouts);
        ASSERT_NE(keymap, nullptr) << layouts;
        std::vector<xkb_keycode_t> block;
        for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap); key <= xkb_keymap_max_keycode(keymap); ++key)
            if (writesLettersOrDigits(keymap, key))
                block.push_back(key);
        EXPECT_GE(block.size(), 30u) << layouts;
        for (xkb_keycode_t chosen : block) {
            for (xkb_layout_index_t recorded = 0; recorded < 2; ++recorded) {
                const auto key = keyNameOf(keymap, chosen, recorded);
                ASSERT_TRUE(key);
                KeyTable::Choices choices;
                choices[static_cast<std::size_t>(KeyAction::Up)] = KeyList { *key };
                bool undone = false;
                const KeyBindings bindings(KeyTable::settle(choices, [&](const KeyTable::Undone&) { undone = true; }));
                // P is the pause key's.
                if (undone)
                    continue;
                for (xkb_layout_index_t active = 0; active < 2; ++active)
                    for (xkb_keycode_t pressed : block)
                        EXPECT_EQ(virtualKeyForKeycode(keymap, pressed, active, bindings) == KeyUp, pressed == chosen)
                            << layouts << ": <" << xkb_keymap_key_get_name(keymap, chosen) << "> recorded in group "
                            << recorded << " as " << key->name() << ", <" << xkb_keymap_key_get_name(keymap, pressed)
                            << "> pressed in group " << active;
            }
        }
    }
}

// A layout set alone, as setxkbmap does: the key keeps its name. (Where the
// Russian layout writes punctuation of its own, the key is that: its full stop
// is at the US slash.)
TEST(KeyNameOfTest, IsTheSameInTheRussianLayoutAloneAsInTheUsLayout)
{
    xkb_keymap* russian = keymaps().get("ru");
    xkb_keymap* us = keymaps().get("us");
    ASSERT_TRUE(russian && us);
    for (const char* place : { "TLDE", "AE01", "AD01", "AD02", "AD10", "AD11", "AD12", "AC01", "AC10", "AC11", "AB01",
             "AB08", "AB09", "SPCE", "LALT", "RALT", "RTRN" }) {
        const auto inRussian = keyNameOf(russian, xkb_keymap_key_by_name(russian, place), 0);
        const auto inUs = keyNameOf(us, xkb_keymap_key_by_name(us, place), 0);
        ASSERT_TRUE(inRussian && inUs) << place;
        EXPECT_EQ(inRussian->name(), inUs->name()) << place;
    }
}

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
