/*
 * Checks that key choices written as settings text change which key gives which code. Each case
 * turns its text into a KeyBindings through KeyList::parse and KeyTable::settle, then looks up
 * named keys in real xkb keymaps and compares the code each one gives. Cases list the keys that
 * should now act and also the default keys that should have stopped acting. A choice that can't be
 * parsed, or that settling undoes, fails the test as well.
 */
#include "Keymaps.h"

#include "platform/component/Keys.h"
#include "platform/keys/KeyBindings.h"
#include "platform/keys/KeyIdentity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

using Chosen = std::map<std::string, std::string>;
constexpr std::optional<std::uint16_t> none = std::nullopt;

// A key of a keymap, and the code it should give.
struct Press {
    // Comma-separated xkb layouts, one group each: in "us,ru" group 0 is us and group 1 is ru.
    const char* layouts;
    xkb_layout_index_t active;
    // The xkb name of a place on the keyboard, without angle brackets, so it stays the same
    // whatever the layout writes there.
    const char* keyName;
    // Holds none when the press must give no code, as for a default key that a choice has
    // replaced.
    std::optional<std::uint16_t> expected;
};

// The bindings of the actions chosen in `chosen`, by their keys in the
// settings file, the others on their defaults.
KeyBindings bindingsOf(const Chosen& chosen)
{
    KeyTable::Choices choices;
    for (const auto& [action, text] : chosen) {
        const auto* info = std::ranges::find(KeyActions, action, &KeyActionInfo::key);
        EXPECT_NE(info, KeyActions.end()) << action;
        // One text may list several keys, so "control_l,Control_R" binds both Ctrl keys to the
        // torpedo.
        const KeyList::Parsed parsed = KeyList::parse(text);
        EXPECT_EQ(parsed.unknown, "") << text;
        choices[static_cast<std::size_t>(info->action)] = parsed.keys;
    }
    // Settling may undo a choice, and the callback turns that into a failure, so the cases here
    // must be free of conflicts. SwappedKeys passes because both choices are settled together: Up
    // takes space while the laser takes Up.
    return KeyBindings(KeyTable::settle(choices, [](const KeyTable::Undone& undone) {
        ADD_FAILURE() << infoOf(undone.action).key << " undone over " << undone.key.name();
    }));
}

std::optional<std::uint16_t> codeOf(const KeyBindings& bindings, const Press& press)
{
    xkb_keymap* keymap = keymaps().get(press.layouts);
    EXPECT_NE(keymap, nullptr) << "no keymap for " << press.layouts;
    // A missing keymap has already failed the test above; returning here keeps the null pointer
    // out of the xkb calls. ASSERT_NE can't be used, as it needs a function returning void.
    if (!keymap)
        return none;
    const xkb_keycode_t keycode = xkb_keymap_key_by_name(keymap, press.keyName);
    EXPECT_NE(keycode, XKB_KEYCODE_INVALID) << press.keyName;
    // The result is the code of the bound action, not of the key pressed: with the torpedo on
    // Control_L, LCTL gives KeyAlt.
    return virtualKeyForKeycode(keymap, keycode, press.active, bindings);
}

void expectPresses(const KeyBindings& bindings, const std::vector<Press>& presses)
{
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every wrong press of a
    // case.
    for (const Press& press : presses)
        EXPECT_EQ(codeOf(bindings, press), press.expected)
            << press.layouts << " group " << press.active << " key <" << press.keyName << ">";
}

struct Rebinding {
    const char* name;
    Chosen chosen;
    std::vector<Press> presses;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Rebinding.
void PrintTo(const Rebinding& r, std::ostream* out) { *out << r.name; }

class ChosenKeys : public testing::TestWithParam<Rebinding> { };

TEST_P(ChosenKeys, GiveTheCodesOfTheirActionsAndTheDefaultsTheyReplaceGiveNothing)
{
    expectPresses(bindingsOf(GetParam().chosen), GetParam().presses);
}

// The lambda at the end names each test after its case, so names must be unique and hold only
// letters, digits and underscores. A choice replaces the action's whole default list: with Up on
// "w", both UP and KP8 give none.
INSTANTIATE_TEST_SUITE_P(, ChosenKeys,
    testing::Values(
        Rebinding { "TorpedoOnLeftCtrl", { { "torpedo", "Control_L" } },
            { { "us", 0, "LCTL", KeyAlt }, { "ru", 0, "LCTL", KeyAlt }, { "us", 0, "RCTL", none },
                { "us", 0, "LALT", none }, { "us", 0, "RALT", none }, { "de", 0, "RALT", none },
                { "us", 0, "SPCE", KeySpace } } },
        Rebinding { "TorpedoOnEitherCtrlCaseIgnored", { { "torpedo", "control_l,Control_R" } },
            { { "us", 0, "LCTL", KeyAlt }, { "us", 0, "RCTL", KeyAlt }, { "us", 0, "LALT", none } } },
        // A letter binds its key by the Latin letter it stands for, in any layout.
        Rebinding { "LaserOnALetter", { { "laser", "x" } },
            { { "us", 0, "AB02", KeySpace }, { "ru", 0, "AB02", KeySpace }, { "us,ru", 1, "AB02", KeySpace },
                { "de", 0, "AB02", KeySpace }, { "us", 0, "SPCE", none }, { "us", 0, "AB01", 'Z' } } },
        Rebinding { "SteeringOnLettersInTwoLayouts",
            { { "up", "w" }, { "left", "a" }, { "down", "s" }, { "right", "d" } },
            { { "us", 0, "AD02", KeyUp }, { "us", 0, "AC01", KeyLeft }, { "us", 0, "AC02", KeyDown },
                { "us", 0, "AC03", KeyRight }, { "fr", 0, "AB01", KeyUp }, { "fr", 0, "AD01", KeyLeft },
                { "fr", 0, "AC01", 'Q' }, { "us", 0, "UP", none }, { "us", 0, "KP8", none } } },
        Rebinding { "PauseOnThePauseKey", { { "pause", "Pause" } },
            { { "us", 0, "PAUS", KeyP }, { "us", 0, "AD10", none }, { "ru", 0, "AD10", none } } },
        Rebinding { "PauseNamedInUpperCase", { { "pause", "P" } }, { { "us", 0, "AD10", KeyP } } },
        Rebinding { "SwappedKeys", { { "up", "space" }, { "laser", "Up" } },
            { { "us", 0, "SPCE", KeyUp }, { "us", 0, "UP", KeySpace }, { "us", 0, "KP8", none } } },
        Rebinding { "ADigitKeyByItsDigit", { { "laser", "1" } },
            { { "us", 0, "AE01", KeySpace }, { "fr", 0, "AE01", KeySpace }, { "ru", 0, "AE01", KeySpace } } },
        Rebinding { "OnlyTheKeypadsEnterAndBackspaceToLeave",
            { { "continue", "KP_Enter" }, { "title", "BackSpace" } },
            { { "us", 0, "KPEN", KeyEnter }, { "us", 0, "RTRN", none }, { "us", 0, "BKSP", KeyEscape },
                { "us", 0, "ESC", none } } },
        // Chosen while the Russian layout was active: the key at that place.
        Rebinding { "UpChosenInTheRussianLayout", { { "up", "Cyrillic_tse" } },
            { { "us", 0, "AD02", KeyUp }, { "ru", 0, "AD02", KeyUp }, { "us,ru", 0, "AD02", KeyUp },
                { "us,ru", 1, "AD02", KeyUp }, { "us", 0, "UP", none } } },
        Rebinding { "LaserOnARussianLetterInThePlaceOfPunctuation", { { "laser", "Cyrillic_HA" } },
            { { "us", 0, "AD11", KeySpace }, { "ru", 0, "AD11", KeySpace }, { "us,ru", 1, "AD11", KeySpace },
                { "us", 0, "SPCE", none } } },
        Rebinding { "RepeatedNamesAndMixedSeparators", { { "left", " Left,, Left\tKP_Left " } },
            { { "us", 0, "LEFT", KeyLeft }, { "us", 0, "KP4", KeyLeft } } }),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace platform
