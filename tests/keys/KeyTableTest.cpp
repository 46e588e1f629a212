/*
 * Checks that no key serves two actions, first in the defaults and then after a user's choices are
 * settled. clashesIn reports keys found in two lists, and KeyTable::settle turns choices into a
 * full table, calling back for each choice it undoes. The parameterized test compares both the
 * callbacks, in their order, and the resulting lists, then runs clashesIn over the result to
 * confirm that settling left no clash.
 */
#include "platform/keys/KeyTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// Parses a list that the test expects to be readable. An unknown word is recorded as a failure but
// does not stop the test, and the keys parsed are still returned.
KeyList keys(const char* text)
{
    const KeyList::Parsed parsed = KeyList::parse(text);
    EXPECT_EQ(parsed.unknown, "") << text;
    return parsed.keys;
}

TEST(KeyTableTest, TheDefaultsShareNoKey)
{
    EXPECT_TRUE(clashesIn(defaultKeyLists()).empty());
    EXPECT_EQ(KeyTable()[KeyAction::Torpedo].text(), "Alt_L Alt_R Meta_L Meta_R ISO_Level3_Shift");
}

TEST(KeyTableTest, AClashIsAKeyOfTwoActionsWhateverNamesIt)
{
    // Laser's own space is replaced by W, so the space given to Title clashes with nothing. What
    // remains is Up, shared by Up and Title, and w, which Laser and Pause name in different ways.
    // In each clash the action that comes earlier in the order is the first.
    KeyLists lists = defaultKeyLists();
    lists[static_cast<std::size_t>(KeyAction::Title)] = keys("space UP");
    lists[static_cast<std::size_t>(KeyAction::Pause)] = keys("Cyrillic_tse");
    lists[static_cast<std::size_t>(KeyAction::Laser)] = keys("W");
    const auto clashes = clashesIn(lists);
    ASSERT_EQ(clashes.size(), 2u);
    EXPECT_EQ(clashes[0].key.name(), "Up");
    EXPECT_EQ(clashes[0].first, KeyAction::Up);
    EXPECT_EQ(clashes[0].second, KeyAction::Title);
    EXPECT_EQ(clashes[1].key.name(), "w");
    EXPECT_EQ(clashes[1].first, KeyAction::Laser);
    EXPECT_EQ(clashes[1].second, KeyAction::Pause);
}

struct Settling {
    const char* name;
    std::vector<std::pair<KeyAction, const char*>> chosen;
    // Each choice undone: the action, the key, the action that keeps it.
    std::vector<std::string> undone;
    // What every action has afterwards, in the order of the actions.
    std::vector<std::string> table;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const Settling& s, std::ostream* out) { *out << s.name; }

class Settle : public testing::TestWithParam<Settling> { };

TEST_P(Settle, UndoesTheChoicesThatTakeAKeyOfAnotherAction)
{
    const Settling& s = GetParam();
    // Actions without an entry in the case are left unset here and get their default keys.
    KeyTable::Choices choices;
    for (const auto& [action, text] : s.chosen)
        choices[static_cast<std::size_t>(action)] = keys(text);
    std::vector<std::string> undone;
    // The callback runs once for each undone choice. Its text reads action, key, keeper: "up space
    // laser" says that Up lost its choice because Laser keeps space.
    const KeyTable table = KeyTable::settle(choices, [&](const KeyTable::Undone& u) {
        undone.push_back(std::string(infoOf(u.action).key) + " " + u.key.name() + " " + std::string(infoOf(u.keeper).key));
    });
    EXPECT_EQ(undone, s.undone);
    std::vector<std::string> kept;
    for (const KeyList& list : table.lists())
        kept.push_back(list.text());
    EXPECT_EQ(kept, s.table);
    EXPECT_TRUE(clashesIn(table.lists()).empty());
}

// Choices are judged together, not one by one: in SwappedKeys, Up takes space while Laser moves to
// Up, so neither is undone. A choice replaces the whole default list, which is why KP_Up is gone
// there. In the last case Down loses w to Up and gets the Down key back, which then costs Left its
// choice.
INSTANTIATE_TEST_SUITE_P(, Settle,
    testing::Values(
        Settling { "NothingChosen", {}, {},
            { "Up KP_Up", "Down KP_Down", "Left KP_Left", "Right KP_Right", "space",
                "Alt_L Alt_R Meta_L Meta_R ISO_Level3_Shift", "p", "Return KP_Enter", "Escape" } },
        Settling { "SwappedKeys", { { KeyAction::Up, "space" }, { KeyAction::Laser, "Up" } }, {},
            { "space", "Down KP_Down", "Left KP_Left", "Right KP_Right", "Up",
                "Alt_L Alt_R Meta_L Meta_R ISO_Level3_Shift", "p", "Return KP_Enter", "Escape" } },
        // A default key another action keeps: the choice goes.
        Settling { "AKeyOfAnotherActionsDefaults", { { KeyAction::Up, "space" } }, { "up space laser" },
            { "Up KP_Up", "Down KP_Down", "Left KP_Left", "Right KP_Right", "space",
                "Alt_L Alt_R Meta_L Meta_R ISO_Level3_Shift", "p", "Return KP_Enter", "Escape" } },
        // One key named in two layouts for two actions: the later goes.
        Settling { "OneKeyInTwoLayouts", { { KeyAction::Up, "Cyrillic_tse" }, { KeyAction::Down, "W" } },
            { "down w up" },
            { "w", "Down KP_Down", "Left KP_Left", "Right KP_Right", "space",
                "Alt_L Alt_R Meta_L Meta_R ISO_Level3_Shift", "p", "Return KP_Enter", "Escape" } },
        // Undone, a choice's default takes back a key another choice took: that one goes too.
        Settling { "DefaultsThatComeBackTakeTheirKeys",
            { { KeyAction::Up, "w" }, { KeyAction::Down, "w" }, { KeyAction::Left, "Down" } },
            { "down w up", "left Down down" },
            { "w", "Down KP_Down", "Left KP_Left", "Right KP_Right", "space",
                "Alt_L Alt_R Meta_L Meta_R ISO_Level3_Shift", "p", "Return KP_Enter", "Escape" } }),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace platform
