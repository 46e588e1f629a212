#include "platform/keys/HeldKeyRepeats.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace platform {
namespace {

using KeyDown = HeldKeyRepeats::KeyDown;

constexpr std::uint32_t Space = 65;
constexpr std::uint32_t ShiftMask = 1;

// One thing that happens: an event from the server, or a press reaching the
// window through Qt.
struct Step {
    enum Kind { Press, Release, Focus, Keymap, Learn } kind;
    std::uint32_t keycode = 0;
    std::uint32_t state = 0;
    // Press: what goes straight to the window; Learn: what the window made of the press.
    std::optional<KeyDown> down = std::nullopt;
    bool mayGoStraight = true;
};

Step press(std::uint32_t keycode, std::optional<KeyDown> straight = std::nullopt, std::uint32_t state = 0)
{
    return { Step::Press, keycode, state, straight };
}
// A press while something else is still on its way to the window.
Step pressBehindOthers(std::uint32_t keycode) { return { Step::Press, keycode, 0, std::nullopt, false }; }
Step release(std::uint32_t keycode) { return { Step::Release, keycode }; }
Step focus() { return { Step::Focus }; }
Step keymap() { return { Step::Keymap }; }
Step learn(std::uint32_t keycode, std::optional<KeyDown> made, std::uint32_t state = 0)
{
    return { Step::Learn, keycode, state, made };
}

const KeyDown space { KeySpace, 0 };
const KeyDown shiftSpace { KeySpace, ShiftDown };
const KeyDown right { KeyRight, 0 };

struct RepeatCase {
    const char* name;
    std::vector<Step> steps;
};

std::ostream& operator<<(std::ostream& out, const RepeatCase& c) { return out << c.name; }

class HeldKeyRepeatsTest : public testing::TestWithParam<RepeatCase> { };

TEST_P(HeldKeyRepeatsTest, SendsStraightOnlyRepeatsItKnows)
{
    HeldKeyRepeats repeats;
    int index = 0;
    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE(testing::Message() << "step " << index++);
        switch (step.kind) {
        case Step::Press:
            EXPECT_EQ(repeats.serverPress(step.keycode, step.state, step.mayGoStraight), step.down);
            break;
        case Step::Release:
            repeats.serverRelease(step.keycode);
            break;
        case Step::Focus:
            repeats.focusChanged();
            break;
        case Step::Keymap:
            repeats.keymapChanged();
            break;
        case Step::Learn:
            repeats.learn(step.keycode, step.state, step.down);
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Repeats, HeldKeyRepeatsTest,
    testing::Values(RepeatCase { "HeldKeyRepeatsStraight",
                        { press(Space), learn(Space, space), press(Space, space), press(Space, space), release(Space) } },
        RepeatCase { "NotBehindOthers",
            { press(Space), learn(Space, space), pressBehindOthers(Space), press(Space, space) } },
        // Shift pressed while the key is held: the next repeat goes through
        // Qt and teaches the new shift state.
        RepeatCase { "ModifiersChanged",
            { press(Space), learn(Space, space), press(Space, std::nullopt, ShiftMask),
                learn(Space, shiftSpace, ShiftMask), press(Space, shiftSpace, ShiftMask),
                press(Space, std::nullopt, 0) } },
        RepeatCase { "PressAfterTheReleaseIsNoRepeat",
            { press(Space), learn(Space, space), release(Space), press(Space), learn(Space, space),
                press(Space, space) } },
        // The release of a key held now may go to another window.
        RepeatCase { "FocusMoved",
            { press(Space), learn(Space, space), focus(), press(Space), learn(Space, space), press(Space, space) } },
        RepeatCase { "KeymapChanged",
            { press(Space), learn(Space, space), keymap(), press(Space), learn(Space, right), press(Space, right) } },
        RepeatCase { "KeyTheWindowIgnores",
            { press(Space), learn(Space, std::nullopt), press(Space), learn(Space, std::nullopt), press(Space) } }));

} // namespace
} // namespace platform
