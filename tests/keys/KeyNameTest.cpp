/*
 * Checks how key names are read, kept and shown, and how lists of them are parsed and compared.
 * Text goes in through KeyName::named or KeyList::parse, and the kept name, the label and any
 * unknown word are compared with tables. One test walks the Russian and US keymaps from keymaps()
 * side by side, holding the Cyrillic names against the layouts xkb builds. Throughout, two
 * spellings of one key must compare equal.
 */
#include "Keymaps.h"

#include "platform/keys/KeyList.h"
#include "platform/keys/KeyName.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// A name as a settings file may hold it, the name it is kept by, and the
// label the settings window shows.
struct Naming {
    const char* given;
    const char* kept;
    const char* label;
};

TEST(KeyNameTest, KeepsTheX11NameOfTheKeyAndShowsTheNamePeopleKnow)
{
    const Naming namings[] = {
        { "Alt_L", "Alt_L", "Left Alt" },
        { "Alt_R", "Alt_R", "Right Alt" },
        { "ISO_Level3_Shift", "ISO_Level3_Shift", "AltGr" },
        { "Control_L", "Control_L", "Left Ctrl" },
        { "Control_R", "Control_R", "Right Ctrl" },
        { "Shift_L", "Shift_L", "Left Shift" },
        { "Return", "Return", "Enter" },
        { "KP_Enter", "KP_Enter", "Keypad Enter" },
        { "space", "space", "Space" },
        { "Escape", "Escape", "Esc" },
        { "Up", "Up", "Up arrow" },
        { "Left", "Left", "Left arrow" },
        { "KP_Up", "KP_Up", "Keypad Up" },
        { "KP_8", "KP_8", "Keypad 8" },
        { "KP_Add", "KP_Add", "Keypad +" },
        { "KP_Next", "KP_Next", "Keypad Page Down" },
        { "Prior", "Prior", "Page Up" },
        { "F5", "F5", "F5" },
        { "Pause", "Pause", "Pause" },
        { "w", "w", "W" },
        { "7", "7", "7" },
        { "bracketleft", "bracketleft", "[" },
        { "odiaeresis", "odiaeresis", "Ö" },
        // Shift makes no other key.
        { "W", "w", "W" },
        { "Odiaeresis", "odiaeresis", "Ö" },
        // Names in another case than X11's.
        { "SPACE", "space", "Space" },
        { "control_l", "Control_L", "Left Ctrl" },
        { "return", "Return", "Enter" },
        // The Russian layout's letters are the keys at their places.
        { "Cyrillic_tse", "w", "W" },
        { "Cyrillic_TSE", "w", "W" },
        { "Cyrillic_ze", "p", "P" },
        { "Cyrillic_ha", "bracketleft", "[" },
        { "Cyrillic_io", "grave", "`" },
        { "Cyrillic_yu", "period", "." },
        // A Cyrillic letter the Russian layout does not have stays itself.
        { "Ukrainian_i", "Ukrainian_i", "І" },
    };
    for (const Naming& naming : namings) {
        const auto key = KeyName::named(naming.given);
        ASSERT_TRUE(key) << naming.given;
        EXPECT_EQ(key->name(), naming.kept) << naming.given;
        EXPECT_EQ(key->label(), naming.label) << naming.given;
        // The kept name must lead back to the same key: Cyrillic_TSE is kept as w, so reading w
        // has to give an equal key.
        EXPECT_EQ(KeyName::named(key->name()), key) << naming.given << " does not read back as itself";
    }
    // A label is not accepted for being one: Enter is what Return shows, yet it is no name.
    for (const char* unknown : { "", "Arrow_Up", "Left Alt", "Enter" })
        EXPECT_FALSE(KeyName::named(unknown)) << unknown;
}

// The table of the Russian layout against the layout itself: every Cyrillic
// letter, either case, is the key the US layout has in its place.
TEST(KeyNameTest, ARussianLetterIsTheUsKeyInItsPlace)
{
    xkb_keymap* russian = keymaps().get("ru");
    xkb_keymap* us = keymaps().get("us");
    // A layout that does not compile gives null, and the xkb calls below need both keymaps.
    ASSERT_TRUE(russian && us);
    int letters = 0;
    for (xkb_keycode_t key = xkb_keymap_min_keycode(russian); key <= xkb_keymap_max_keycode(russian); ++key) {
        // Level 0 is the key alone, level 1 the key with Shift, which brings in the capitals.
        for (xkb_level_index_t level : { 0u, 1u }) {
            const xkb_keysym_t* written = nullptr;
            // Passes over keys with no symbol, or several, at this level. The count is tested
            // first, so the pointer is followed only when there is one symbol behind it.
            if (xkb_keymap_key_get_syms_by_level(russian, key, 0, level, &written) != 1 || !writesAnotherScript(*written))
                continue;
            const xkb_keysym_t* usWritten = nullptr;
            // The US side is read at level 0 for both cases, because Cyrillic_TSE too must come
            // out as w.
            ASSERT_EQ(xkb_keymap_key_get_syms_by_level(us, key, 0, 0, &usWritten), 1) << key;
            EXPECT_EQ(KeyName::of(*written), KeyName::of(*usWritten)) << KeyName::of(*written)->name() << " at <"
                                                                      << xkb_keymap_key_get_name(russian, key) << ">";
            ++letters;
        }
    }
    // 33 letters in two cases. Without the count the test would pass even if the loop met no
    // Cyrillic letter.
    EXPECT_EQ(letters, 66);
}

TEST(KeyNameTest, ScriptsOtherThanLatinAreTold)
{
    for (xkb_keysym_t symbol : { XKB_KEY_Cyrillic_tse, XKB_KEY_Cyrillic_TSE, XKB_KEY_Greek_alpha, XKB_KEY_hebrew_aleph })
        EXPECT_TRUE(writesAnotherScript(symbol)) << symbol;
    for (xkb_keysym_t symbol : { XKB_KEY_w, XKB_KEY_odiaeresis, XKB_KEY_eacute, XKB_KEY_comma, XKB_KEY_Up, XKB_KEY_EuroSign,
             XKB_KEY_dead_circumflex })
        EXPECT_FALSE(writesAnotherScript(symbol)) << symbol;
}

// A text to parse and what it must give: names joined by spaces, labels joined by a comma and a
// space, and the word that was not known, empty if there was none.
struct ListCase {
    const char* text;
    const char* kept;
    const char* labels;
    const char* unknown;
};

TEST(KeyListTest, SplitsAtCommasSpacesAndTabsKeepingEachKeyOnce)
{
    // In "w Arrow_Up x" the keys before the unknown word are kept and x after it is not. In "w
    // Cyrillic_tse" the second word names a key already in the list, so it adds nothing.
    const ListCase cases[] = {
        { "Up KP_Up", "Up KP_Up", "Up arrow, Keypad Up", "" },
        { " Left,, Left\tKP_Left ", "Left KP_Left", "Left arrow, Keypad Left", "" },
        { "p P", "p", "P", "" },
        { "w Cyrillic_tse", "w", "W", "" },
        { "Alt_L,ISO_Level3_Shift", "Alt_L ISO_Level3_Shift", "Left Alt, AltGr", "" },
        { " , ", "", "", "" },
        { "", "", "", "" },
        { "w Arrow_Up x", "w", "W", "Arrow_Up" },
    };
    for (const ListCase& c : cases) {
        const KeyList::Parsed parsed = KeyList::parse(c.text);
        EXPECT_EQ(parsed.unknown, c.unknown) << c.text;
        EXPECT_EQ(parsed.keys.text(), c.kept) << c.text;
        EXPECT_EQ(parsed.keys.labels(), c.labels) << c.text;
    }
}

TEST(KeyListTest, TwoListsShareAKeyByItsIdentity)
{
    const KeyList up = KeyList::parse("Up w").keys;
    EXPECT_EQ(up.sharedWith(KeyList::parse("Cyrillic_TSE").keys), KeyName::named("w"));
    EXPECT_EQ(up.sharedWith(KeyList::parse("space UP").keys), KeyName::named("Up"));
    // KP_Up is a key apart from Up, so these lists share none.
    EXPECT_FALSE(up.sharedWith(KeyList::parse("KP_Up s").keys));
}

} // namespace
} // namespace platform
