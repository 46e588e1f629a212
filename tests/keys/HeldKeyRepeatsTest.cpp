#include "platform/keys/HeldKeyRepeats.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace platform {
namespace {

using KeyDown = HeldKeyRepeats::KeyDown;

constexpr std::uint32_t Space = 65;
constexpr std::uint32_t Right = 114;
constexpr std::uint32_t Enter = 36;
constexpr std::uint32_t ShiftMask = 1;

// One thing that happens: an event from the server, or a key event reaching
// the window through Qt.
struct Step {
    enum Kind { Press, Release, Focus, Keymap, PressArrived, ReleaseArrived } kind;
    std::uint32_t keycode = 0;
    std::uint32_t state = 0;
    std::uint32_t time = 0;
    // Press: what goes straight to the window; PressArrived: what the window made of it.
    std::optional<KeyDown> down = std::nullopt;
    bool windowTakesIt = true;
};

Step press(std::uint32_t keycode, std::uint32_t time, std::optional<KeyDown> straight = std::nullopt, std::uint32_t state = 0)
{
    return { Step::Press, keycode, state, time, straight };
}
Step pressNotTaken(std::uint32_t keycode, std::uint32_t time)
{
    Step step = press(keycode, time);
    step.windowTakesIt = false;
    return step;
}
Step release(std::uint32_t keycode, std::uint32_t time) { return { Step::Release, keycode, 0, time }; }
Step focus() { return { Step::Focus }; }
Step keymap() { return { Step::Keymap }; }
Step arrived(std::uint32_t keycode, std::uint32_t time, std::optional<KeyDown> made, std::uint32_t state = 0)
{
    return { Step::PressArrived, keycode, state, time, made };
}
Step releaseArrived(std::uint32_t keycode, std::uint32_t time) { return { Step::ReleaseArrived, keycode, 0, time }; }

const KeyDown space { KeySpace, 0 };
const KeyDown shiftSpace { KeySpace, ShiftDown };
const KeyDown right { KeyRight, 0 };

struct RepeatCase {
    const char* name;
    std::vector<Step> steps;
};

std::ostream& operator<<(std::ostream& out, const RepeatCase& c) { return out << c.name; }

class HeldKeyRepeatsTest : public testing::TestWithParam<RepeatCase> { };

TEST_P(HeldKeyRepeatsTest, SendsStraightOnlyWhatKeepsTheOrder)
{
    HeldKeyRepeats repeats;
    int index = 0;
    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE(testing::Message() << "step " << index++);
        switch (step.kind) {
        case Step::Press:
            EXPECT_EQ(repeats.serverPress(step.keycode, step.state, step.time, step.windowTakesIt), step.down);
            break;
        case Step::Release:
            repeats.serverRelease(step.keycode, step.time);
            break;
        case Step::Focus:
            repeats.focusChanged();
            break;
        case Step::Keymap:
            repeats.keymapChanged();
            break;
        case Step::PressArrived:
            repeats.pressArrived(step.keycode, step.state, step.time, step.down);
            break;
        case Step::ReleaseArrived:
            repeats.releaseArrived(step.keycode, step.time);
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Repeats, HeldKeyRepeatsTest,
    testing::Values(
        RepeatCase { "HeldKeyRepeatsStraight",
            { press(Space, 100), arrived(Space, 100, space), press(Space, 760, space), press(Space, 800, space),
                release(Space, 900), releaseArrived(Space, 900) } },
        // A loaded machine: the first press is still in Qt's queues when the
        // first repeat comes, so the repeat follows it through Qt.
        RepeatCase { "RepeatWhileThePressIsOnItsWay",
            { press(Space, 100), press(Space, 760), arrived(Space, 100, space), press(Space, 800),
                arrived(Space, 760, space), arrived(Space, 800, space), press(Space, 840, space) } },
        RepeatCase { "AnotherKeyOnItsWay",
            { press(Space, 100), arrived(Space, 100, space), press(Right, 700), press(Space, 760),
                arrived(Right, 700, right), arrived(Space, 760, space), press(Space, 800, space) } },
        RepeatCase { "AReleaseOnItsWay",
            { press(Space, 100), press(Right, 200), arrived(Space, 100, space), arrived(Right, 200, right),
                release(Right, 700), press(Space, 760), releaseArrived(Right, 700), arrived(Space, 760, space),
                press(Space, 800, space) } },
        // Shift pressed while the key is held: the next repeat goes through
        // Qt and teaches the new shift state.
        RepeatCase { "ModifiersChanged",
            { press(Space, 100), arrived(Space, 100, space), press(Space, 760, std::nullopt, ShiftMask),
                arrived(Space, 760, shiftSpace, ShiftMask), press(Space, 800, shiftSpace, ShiftMask),
                press(Space, 840, std::nullopt, 0) } },
        RepeatCase { "PressAfterTheReleaseIsNoRepeat",
            { press(Space, 100), arrived(Space, 100, space), release(Space, 300), releaseArrived(Space, 300),
                press(Space, 400), arrived(Space, 400, space), press(Space, 1060, space) } },
        RepeatCase { "WindowNotTakingKeys",
            { press(Space, 100), arrived(Space, 100, space), pressNotTaken(Space, 760), press(Space, 800),
                arrived(Space, 760, space), arrived(Space, 800, space), press(Space, 840, space) } },
        // The release of a key held now may go to another window.
        RepeatCase { "FocusMoved",
            { press(Space, 100), arrived(Space, 100, space), focus(), press(Space, 760), arrived(Space, 760, space),
                press(Space, 800, space) } },
        RepeatCase { "KeymapChanged",
            { press(Space, 100), arrived(Space, 100, space), keymap(), press(Space, 760), arrived(Space, 760, right),
                press(Space, 800, right) } },
        RepeatCase { "KeyTheWindowIgnores",
            { press(Space, 100), arrived(Space, 100, std::nullopt), press(Space, 760), arrived(Space, 760, std::nullopt),
                press(Space, 800) } },
        // Qt gave Enter to a box: the next key to arrive shows it will not.
        RepeatCase { "LostOnTheWay",
            { press(Space, 100), arrived(Space, 100, space), press(Enter, 500), press(Space, 760),
                arrived(Space, 760, space), press(Space, 800, space) } },
        RepeatCase { "ArrivalsOutOfNowhere",
            { press(Space, 100), arrived(Space, 100, space), arrived(Space, 50, space), releaseArrived(Right, 70),
                press(Space, 760, space) } }));

TEST(HeldKeyRepeatsMemoryTest, ManyOnTheirWayStillKeepTheOrder)
{
    HeldKeyRepeats repeats;
    repeats.serverPress(Space, 0, 1, true);
    repeats.pressArrived(Space, 0, 1, space);
    for (std::uint32_t time = 2; time < 1000; ++time)
        repeats.serverPress(Enter, 0, time, true);
    EXPECT_EQ(repeats.serverPress(Space, 0, 1000, true), std::nullopt);
    repeats.pressArrived(Space, 0, 1000, space);
    EXPECT_EQ(repeats.serverPress(Space, 0, 1001, true), space);
}

} // namespace
} // namespace platform
