#include "platform/keys/KeyEventOrder.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {
namespace {

using Made = HeldKeyRepeats::KeyDown;
using Log = std::vector<std::string>;

constexpr std::uint32_t Space = 65;
constexpr std::uint32_t Down = 116;
constexpr std::uint32_t Enter = 36;
constexpr WindowId Game = 1;
constexpr WindowId Box = 2;

// The program's windows: what reaches each, in order.
class Windows : public KeyReceiver {
public:
    bool takesRepeats(WindowId window) const override { return !m_notTaking.count(window); }
    void keyPressed(WindowId window, std::uint32_t keycode, Made) override { say("press", keycode, window); }
    void keyReleased(WindowId window, std::uint32_t keycode, Made) override { say("release", keycode, window); }
    void keyboardLeft(WindowId window) override { log.push_back("left " + std::to_string(window)); }

    void setTakesRepeats(WindowId window, bool takes)
    {
        if (takes)
            m_notTaking.erase(window);
        else
            m_notTaking.insert(window);
    }

    Log log;

private:
    void say(const char* what, std::uint32_t keycode, WindowId window)
    {
        log.push_back(std::string(what) + " " + std::to_string(keycode) + " in " + std::to_string(window));
    }

    std::set<WindowId> m_notTaking;
};

// One thing that happens: an event from the server, a key event reaching a
// window through Qt, the event loop delivering what is due, or a check.
struct Step {
    enum Kind {
        Press, Release, FocusOut, FocusIn, Other, PressArrived, ReleaseArrived, DeliverDue, Settle, Takes, Expect
    } kind;
    std::uint32_t keycode = 0;
    std::uint32_t time = 0;
    WindowId window = Game;
    // Press: whether it goes straight; ReleaseArrived: whether it is kept;
    // Takes: whether the window takes repeats.
    bool flag = false;
    // PressArrived, ReleaseArrived: whether the window makes a key of it.
    bool known = true;
    Log expected = {};
};

Step press(std::uint32_t keycode, std::uint32_t time, WindowId window = Game)
{
    return { Step::Press, keycode, time, window };
}
Step repeatStraight(std::uint32_t keycode, std::uint32_t time) { return { Step::Press, keycode, time, Game, true }; }
Step release(std::uint32_t keycode, std::uint32_t time) { return { Step::Release, keycode, time }; }
Step focusOut(WindowId window = Game) { return { Step::FocusOut, 0, 0, window }; }
Step focusIn() { return { Step::FocusIn }; }
Step other() { return { Step::Other }; }
Step arrived(std::uint32_t keycode, std::uint32_t time) { return { Step::PressArrived, keycode, time }; }
Step ignoredArrived(std::uint32_t keycode, std::uint32_t time)
{
    Step step = arrived(keycode, time);
    step.known = false;
    return step;
}
Step releaseArrived(std::uint32_t keycode, std::uint32_t time, bool kept = false)
{
    return { Step::ReleaseArrived, keycode, time, Game, kept };
}
Step deliverDue() { return { Step::DeliverDue }; }
Step settle() { return { Step::Settle }; }
Step takes(WindowId window, bool takesRepeats) { return { Step::Takes, 0, 0, window, takesRepeats }; }
Step expect(Log log) { return { Step::Expect, 0, 0, Game, false, true, std::move(log) }; }

struct OrderCase {
    const char* name;
    std::vector<Step> steps;
    // The server sends a held key's repeats as presses only.
    bool releasesAreReal = true;
};

std::ostream& operator<<(std::ostream& out, const OrderCase& c) { return out << c.name; }

class KeyEventOrderTest : public testing::TestWithParam<OrderCase> { };

TEST_P(KeyEventOrderTest, KeysReachTheWindowsInTheServersOrder)
{
    Windows windows;
    KeyEventOrder order(windows, GetParam().releasesAreReal);
    const Made made { KeySpace, 0 };
    int index = 0;
    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE(testing::Message() << "step " << index++);
        switch (step.kind) {
        case Step::Press:
            EXPECT_EQ(order.serverPress(step.window, step.keycode, 0, step.time), step.flag);
            break;
        case Step::Release:
            order.serverRelease(step.keycode, step.time);
            break;
        case Step::FocusOut:
            order.serverFocusOut(step.window);
            break;
        case Step::FocusIn:
            order.serverFocusIn();
            break;
        case Step::Other:
            order.serverOther();
            break;
        case Step::PressArrived:
            order.pressArrived(step.window, step.keycode, 0, step.time, step.known ? std::optional(made) : std::nullopt);
            break;
        case Step::ReleaseArrived:
            EXPECT_EQ(order.releaseArrived(step.window, step.keycode, step.time, step.known ? std::optional(made) : std::nullopt),
                step.flag);
            break;
        case Step::DeliverDue:
            while (order.due())
                order.deliverNext();
            break;
        case Step::Settle:
            order.settle();
            break;
        case Step::Takes:
            windows.setTakesRepeats(step.window, step.flag);
            break;
        case Step::Expect:
            EXPECT_EQ(windows.log, step.expected);
            windows.log.clear();
            break;
        }
    }
    EXPECT_FALSE(order.due());
    EXPECT_EQ(windows.log, Log {});
}

const std::string pressSpace = "press 65 in 1";
const std::string pressDown = "press 116 in 1";
const std::string releaseSpace = "release 65 in 1";
const std::string releaseDown = "release 116 in 1";
const std::string left = "left 1";

INSTANTIATE_TEST_SUITE_P(KeyboardLost, KeyEventOrderTest,
    testing::Values(
        // A held key's repeat read together with the loss of the keyboard
        // comes before it, never after: the loss lets go of the key for good.
        OrderCase { "ARepeatQueuedWithTheLoss",
            { press(Down, 100), arrived(Down, 100), expect({ pressDown }), repeatStraight(Down, 760), focusOut(),
                deliverDue(), expect({ pressDown, left }) } },
        // Another program grabs the keyboard while Down is held; the release
        // goes to it. Once the grab is over, Down steers again.
        OrderCase { "AReleaseThatNeverArrives",
            { press(Down, 100), arrived(Down, 100), repeatStraight(Down, 760), repeatStraight(Down, 800), focusOut(),
                focusIn(), deliverDue(), expect({ pressDown, pressDown, pressDown, left }), press(Down, 2000),
                arrived(Down, 2000), repeatStraight(Down, 2660), deliverDue(), release(Down, 2700),
                releaseArrived(Down, 2700), expect({ pressDown, pressDown, releaseDown }) } },
        OrderCase { "APressThroughQtArrivingAfterTheLoss",
            { press(Space, 100), focusOut(), deliverDue(), arrived(Space, 100), expect({ left }) } },
        OrderCase { "APressThroughQtArrivingBeforeTheLoss",
            { press(Space, 100), focusOut(), arrived(Space, 100), expect({ pressSpace }), deliverDue(),
                expect({ left }) } },
        // The keyboard comes back before Qt has passed on what the server
        // sent before it went: only what came after it reaches the window.
        OrderCase { "TheFocusBackBeforeTheKeysOnTheirWay",
            { press(Down, 100), press(Down, 760), focusOut(), focusIn(), press(Down, 2000), deliverDue(),
                arrived(Down, 100), arrived(Down, 760), arrived(Down, 2000), expect({ left, pressDown }) } },
        OrderCase { "TheKeysOnTheirWayArrivingFirst",
            { press(Down, 100), press(Down, 760), focusOut(), focusIn(), press(Down, 2000), arrived(Down, 100),
                arrived(Down, 760), arrived(Down, 2000), expect({ pressDown, pressDown, left, pressDown }) } },
        OrderCase { "AReleaseThroughQtArrivingAfterTheLoss",
            { press(Space, 100), arrived(Space, 100), release(Space, 300), focusOut(), deliverDue(),
                releaseArrived(Space, 300), expect({ pressSpace, left }) } },
        // Qt tells the window of a focus change: what the server sent before
        // it goes first.
        OrderCase { "SettledBeforeAFocusEvent",
            { press(Down, 100), arrived(Down, 100), repeatStraight(Down, 760), focusOut(), settle(),
                expect({ pressDown, pressDown, left }) } },
        // The keyboard moving between two windows of ours.
        OrderCase { "ToABoxAndBack",
            { press(Space, 100), arrived(Space, 100), focusOut(Game), press(Enter, 300, Box), focusOut(Box),
                focusIn(), press(Space, 500), deliverDue(), arrived(Space, 500),
                expect({ pressSpace, left, "left 2", pressSpace }) } }));

// Where the server sends each repeat as a release and a press, a release is
// kept until the server shows which it is.
INSTANTIATE_TEST_SUITE_P(KeptReleases, KeyEventOrderTest,
    testing::Values(
        OrderCase { "ARealReleaseThenTheLoss",
            { press(Space, 100), arrived(Space, 100), release(Space, 900), releaseArrived(Space, 900, true), focusOut(),
                deliverDue(), expect({ pressSpace, releaseSpace, left }) },
            false },
        OrderCase { "HalfOfARepeat",
            { press(Space, 100), arrived(Space, 100), release(Space, 700), releaseArrived(Space, 700, true),
                press(Space, 700), deliverDue(), arrived(Space, 700), expect({ pressSpace, pressSpace }) },
            false },
        OrderCase { "ARealReleaseShownByTheNextEvent",
            { release(Space, 900), releaseArrived(Space, 900, true), deliverDue(), expect({}), other(), deliverDue(),
                expect({ releaseSpace }) },
            false },
        // Keys reach the window in their order even where nothing decided.
        OrderCase { "BeforeTheNextKey",
            { release(Space, 900), releaseArrived(Space, 900, true), press(Down, 950), arrived(Down, 950),
                expect({ releaseSpace, pressDown }) },
            false },
        OrderCase { "BeforeAFocusEvent",
            { release(Space, 900), releaseArrived(Space, 900, true), settle(), expect({ releaseSpace }) }, false },
        OrderCase { "NoRepeatGoesStraight",
            { press(Space, 100), arrived(Space, 100), press(Space, 760), arrived(Space, 760),
                expect({ pressSpace, pressSpace }) },
            false }));

// A held key's repeat goes straight only where no key event passed on to Qt
// is still on its way to the window: keys reach it in the server's order.
INSTANTIATE_TEST_SUITE_P(Repeats, KeyEventOrderTest,
    testing::Values(
        OrderCase { "RepeatWhileThePressIsOnItsWay",
            { press(Space, 100), press(Space, 760), arrived(Space, 100), press(Space, 800), arrived(Space, 760),
                arrived(Space, 800), repeatStraight(Space, 840), deliverDue(),
                expect({ pressSpace, pressSpace, pressSpace, pressSpace }) } },
        OrderCase { "AnotherKeyOnItsWay",
            { press(Space, 100), arrived(Space, 100), press(Down, 700), press(Space, 760), arrived(Down, 700),
                arrived(Space, 760), repeatStraight(Space, 800), deliverDue(),
                expect({ pressSpace, pressDown, pressSpace, pressSpace }) } },
        OrderCase { "AReleaseOnItsWay",
            { press(Space, 100), press(Down, 200), arrived(Space, 100), arrived(Down, 200), release(Down, 700),
                press(Space, 760), releaseArrived(Down, 700), arrived(Space, 760), repeatStraight(Space, 800),
                deliverDue(), expect({ pressSpace, pressDown, releaseDown, pressSpace, pressSpace }) } },
        // A repeat due straight comes before a key event the server sent after it.
        OrderCase { "ARepeatDueBeforeAReleaseThroughQt",
            { press(Down, 100), arrived(Down, 100), repeatStraight(Down, 760), release(Down, 790),
                releaseArrived(Down, 790), expect({ pressDown, pressDown, releaseDown }) } },
        OrderCase { "WindowNotTakingKeys",
            { press(Space, 100), arrived(Space, 100), takes(Game, false), press(Space, 760), takes(Game, true),
                press(Space, 800), arrived(Space, 760), arrived(Space, 800), repeatStraight(Space, 840), deliverDue(),
                expect({ pressSpace, pressSpace, pressSpace, pressSpace }) } },
        // A box opened before the repeat due was delivered: Qt drops key
        // events behind a box, and so the repeat is dropped.
        OrderCase { "ABoxOpenedMeanwhile",
            { press(Space, 100), arrived(Space, 100), repeatStraight(Space, 760), takes(Game, false), deliverDue(),
                expect({ pressSpace }) } },
        OrderCase { "KeyTheWindowIgnores",
            { press(Space, 100), ignoredArrived(Space, 100), press(Space, 760), ignoredArrived(Space, 760),
                expect({}) } },
        // Qt gave Enter to a box: the next key to arrive shows it will not.
        OrderCase { "LostOnTheWay",
            { press(Space, 100), arrived(Space, 100), press(Enter, 500), press(Space, 760), arrived(Space, 760),
                repeatStraight(Space, 800), deliverDue(), expect({ pressSpace, pressSpace, pressSpace }) } },
        // Key events the server side never saw are delivered as they come.
        OrderCase { "ArrivalsOutOfNowhere",
            { press(Space, 100), arrived(Space, 100), arrived(Space, 50), releaseArrived(Down, 70),
                repeatStraight(Space, 760), deliverDue(), expect({ pressSpace, pressSpace, releaseDown, pressSpace }) } }));

TEST(KeyEventOrderMemoryTest, ManyOnTheirWayStillKeepTheOrder)
{
    Windows windows;
    KeyEventOrder order(windows, true);
    const Made made { KeySpace, 0 };
    order.serverPress(Game, Space, 0, 1);
    order.pressArrived(Game, Space, 0, 1, made);
    for (std::uint32_t time = 2; time < 1000; ++time)
        order.serverPress(Box, Enter, 0, time);
    EXPECT_FALSE(order.serverPress(Game, Space, 0, 1000));
    order.pressArrived(Game, Space, 0, 1000, made);
    EXPECT_TRUE(order.serverPress(Game, Space, 0, 1001));
}

} // namespace
} // namespace platform
