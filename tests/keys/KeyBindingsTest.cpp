#include "Keymaps.h"

#include "platform/component/Keys.h"
#include "platform/keys/KeyBindings.h"
#include "platform/keys/KeyIdentity.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace platform {
namespace {

using Chosen = std::map<std::string, std::string>;
constexpr std::optional<std::uint16_t> none = std::nullopt;

// A key of a keymap, and the code it should give.
struct Press {
    const char* layouts;
    xkb_layout_index_t active;
    const char* keyName;
    std::optional<std::uint16_t> expected;
};

std::optional<std::uint16_t> codeOf(const KeyBindings& bindings, const Press& press)
{
    xkb_keymap* keymap = keymaps().get(press.layouts);
    EXPECT_NE(keymap, nullptr) << "no keymap for " << press.layouts;
    if (!keymap)
        return none;
    const xkb_keycode_t keycode = xkb_keymap_key_by_name(keymap, press.keyName);
    EXPECT_NE(keycode, XKB_KEYCODE_INVALID) << press.keyName;
    return virtualKeyForKeycode(keymap, keycode, press.active, bindings);
}

void expectPresses(const KeyBindings& bindings, const std::vector<Press>& presses)
{
    for (const Press& press : presses)
        EXPECT_EQ(codeOf(bindings, press), press.expected)
            << press.layouts << " group " << press.active << " key <" << press.keyName << ">";
}

struct Rebinding {
    const char* name;
    Chosen chosen;
    std::vector<Press> presses;
};

void PrintTo(const Rebinding& r, std::ostream* out) { *out << r.name; }

class ChosenKeys : public testing::TestWithParam<Rebinding> { };

TEST_P(ChosenKeys, GiveTheCodesOfTheirActionsAndTheDefaultsTheyReplaceGiveNothing)
{
    std::ostringstream errors;
    const KeyBindings bindings(GetParam().chosen, errors);
    EXPECT_EQ(errors.str(), "");
    expectPresses(bindings, GetParam().presses);
}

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
        Rebinding { "RepeatedNamesAndMixedSeparators", { { "left", " Left,, Left\tKP_Left " } },
            { { "us", 0, "LEFT", KeyLeft }, { "us", 0, "KP4", KeyLeft } } }),
    [](const auto& info) { return info.param.name; });

struct BadChoice {
    const char* name;
    Chosen chosen;
    // What the lines on standard error name, one line each.
    std::vector<std::string> told;
    std::vector<Press> presses;
};

void PrintTo(const BadChoice& c, std::ostream* out) { *out << c.name; }

class BadChoices : public testing::TestWithParam<BadChoice> { };

TEST_P(BadChoices, AreToldOneLineEachAndKeepTheActionsDefaults)
{
    const BadChoice& c = GetParam();
    std::ostringstream errors;
    const KeyBindings bindings(c.chosen, errors);
    std::vector<std::string> lines;
    std::istringstream text(errors.str());
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), c.told.size()) << errors.str();
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(lines[i].find(c.told[i]), std::string::npos) << lines[i] << " does not name " << c.told[i];
    expectPresses(bindings, c.presses);
}

INSTANTIATE_TEST_SUITE_P(, BadChoices,
    testing::Values(
        BadChoice { "UnknownKeyName", { { "up", "w Arrow_Up" } }, { "up: no key is named \"Arrow_Up\"" },
            { { "us", 0, "UP", KeyUp }, { "us", 0, "AD02", 'W' } } },
        BadChoice { "NoKeyAtAll", { { "laser", " , " } }, { "laser: no key given" }, { { "us", 0, "SPCE", KeySpace } } },
        BadChoice { "UnknownAction", { { "jump", "j" }, { "laser", "x" } }, { "jump: no such action" },
            { { "us", 0, "AC07", 'J' }, { "us", 0, "AB02", KeySpace } } },
        BadChoice { "AKeyOfAnotherActionsDefaults", { { "laser", "Up" } }, { "laser: Up is bound to up" },
            { { "us", 0, "UP", KeyUp }, { "us", 0, "SPCE", KeySpace } } },
        BadChoice { "OneKeyChosenForTwoActions", { { "up", "x" }, { "down", "x" } },
            { "up: x is bound to down", "down: x is bound to up" },
            { { "us", 0, "AB02", 'X' }, { "us", 0, "UP", KeyUp }, { "us", 0, "DOWN", KeyDown } } },
        // Going back to its defaults, down takes Down from laser's choice,
        // which then goes back to its own.
        BadChoice { "DefaultsThatComeBackTakeTheirKeys",
            { { "down", "x" }, { "up", "x" }, { "laser", "Down" }, { "left", "a" } },
            { "up: x is bound to down", "down: x is bound to up", "laser: Down is bound to down" },
            { { "us", 0, "DOWN", KeyDown }, { "us", 0, "SPCE", KeySpace }, { "us", 0, "AB02", 'X' },
                { "us", 0, "AC01", KeyLeft }, { "us", 0, "LEFT", none } } }),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace platform
