/*
 * Plays short scripts of key events into a ReleaseFilter and checks what it decides about
 * releases. Server events tell the filter what came and in which order; a window release then asks
 * whether to drop, deliver or hold it. A held release is asked about again through settleHeld
 * until something decides it. Each script runs on a fresh filter, and the order of its steps is
 * what is being tested.
 */
#include "platform/keys/ReleaseFilter.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace platform {
namespace {

using Decision = ReleaseFilter::Decision;

// One thing that happens: an event from the server, or a release reaching the
// window, or the window asking about the release it holds.
struct Step {
    enum Kind { ServerPress, ServerRelease, ServerOther, WindowRelease, Settle, SettleBeforeKey } kind;
    std::uint32_t keycode = 0;
    std::uint32_t time = 0;
    // The decision the step must bring. Server steps leave it empty because nothing is checked for
    // them; for the two settle kinds empty is itself an expectation, that no release is held.
    std::optional<Decision> expected = std::nullopt;
};

Step press(std::uint32_t keycode, std::uint32_t time) { return { Step::ServerPress, keycode, time }; }
Step release(std::uint32_t keycode, std::uint32_t time) { return { Step::ServerRelease, keycode, time }; }
Step other() { return { Step::ServerOther }; }
Step windowRelease(std::uint32_t keycode, std::uint32_t time, Decision expected)
{
    return { Step::WindowRelease, keycode, time, expected };
}
Step settle(std::optional<Decision> expected) { return { Step::Settle, 0, 0, expected }; }
Step settleBeforeKey(std::optional<Decision> expected) { return { Step::SettleBeforeKey, 0, 0, expected }; }

struct FilterCase {
    const char* name;
    std::vector<Step> steps;
};

std::ostream& operator<<(std::ostream& out, const FilterCase& c) { return out << c.name; }

class ReleaseFilterTest : public testing::TestWithParam<FilterCase> { };

TEST_P(ReleaseFilterTest, Decides)
{
    ReleaseFilter filter;
    int index = 0;
    for (const Step& step : GetParam().steps) {
        // Names the step in any failure, counting from 0, since all steps share the same few
        // assertions.
        SCOPED_TRACE(testing::Message() << "step " << index++);
        switch (step.kind) {
        case Step::ServerPress:
            filter.serverPress(step.keycode, step.time);
            break;
        case Step::ServerRelease:
            filter.serverRelease(step.keycode, step.time);
            break;
        case Step::ServerOther:
            filter.serverOther();
            break;
        case Step::WindowRelease:
            // Follows the optional without a test, so a step of this kind must carry a decision,
            // as those made by windowRelease do.
            EXPECT_EQ(filter.windowRelease(step.keycode, step.time), *step.expected);
            break;
        case Step::Settle:
            EXPECT_EQ(filter.settleHeld(), step.expected);
            break;
        case Step::SettleBeforeKey:
            // With true the filter must decide at once: the case below that holds a release with
            // nothing after it expects Deliver here, where a plain settle would still give Hold.
            EXPECT_EQ(filter.settleHeld(true), step.expected);
            break;
        }
    }
}

// A release is dropped when the next server event is a press of the same key at the same time: 65
// released and pressed at 700. A press at 950 after a release at 900, or key 113 pressed at 900,
// makes it real. In TwoKeysReleasedTogether the release of 113 decides 65, but nothing has
// followed 113 yet, so it is held. A decision other than Hold ends the holding, so the next settle
// gives nothing.
INSTANTIATE_TEST_SUITE_P(Releases, ReleaseFilterTest,
    testing::Values(
        FilterCase { "AutoRepeatSeenWhole",
            { press(65, 100), release(65, 700), press(65, 700), windowRelease(65, 700, Decision::Drop) } },
        FilterCase { "RealReleaseThenAnotherEvent",
            { press(65, 100), release(65, 900), other(), windowRelease(65, 900, Decision::Deliver) } },
        FilterCase { "RealReleaseThenTheNextPress",
            { release(65, 900), press(65, 950), windowRelease(65, 900, Decision::Deliver) } },
        FilterCase { "AnotherKeyPressedAtTheSameTime",
            { release(65, 900), press(113, 900), windowRelease(65, 900, Decision::Deliver) } },
        FilterCase { "TwoKeysReleasedTogether",
            { release(65, 900), release(113, 900), windowRelease(65, 900, Decision::Deliver),
                windowRelease(113, 900, Decision::Hold), other(), settle(Decision::Deliver) } },
        // The server has not shown what follows yet: the window waits.
        FilterCase { "HeldThenItsPress",
            { release(65, 700), windowRelease(65, 700, Decision::Hold), settle(Decision::Hold),
                press(65, 700), settle(Decision::Drop), settle(std::nullopt) } },
        FilterCase { "HeldThenAnotherEvent",
            { release(65, 900), windowRelease(65, 900, Decision::Hold), other(), settle(Decision::Deliver),
                settle(std::nullopt) } },
        // Keys reach the game in their order even where nothing decided.
        FilterCase { "HeldWhenTheWindowGetsAnotherKey",
            { release(65, 900), windowRelease(65, 900, Decision::Hold), settleBeforeKey(Decision::Deliver) } },
        FilterCase { "NothingHeld", { settle(std::nullopt), settleBeforeKey(std::nullopt) } },
        // A held key: each repeat's release dropped, the last one delivered.
        FilterCase { "HeldKeyRepeating",
            { press(65, 100), release(65, 600), press(65, 600), release(65, 640), press(65, 640),
                release(65, 680), windowRelease(65, 600, Decision::Drop), windowRelease(65, 640, Decision::Drop),
                windowRelease(65, 680, Decision::Hold), other(), settle(Decision::Deliver) } },
        // Releases the server side never saw, or has long forgotten, are real.
        FilterCase { "UnknownRelease", { other(), windowRelease(65, 10, Decision::Deliver) } }));

// Each of the 1000 rounds is an auto-repeat that would be dropped if remembered. The one at 960,
// forty rounds before the last, must still be known; the one at 1 must be gone, and a release the
// filter does not remember is delivered.
TEST(ReleaseFilterMemoryTest, OldAutoRepeatsAreForgottenNewOnesKept)
{
    ReleaseFilter filter;
    for (std::uint32_t time = 1; time <= 1000; ++time) {
        filter.serverRelease(65, time);
        filter.serverPress(65, time);
    }
    EXPECT_EQ(filter.windowRelease(65, 1000), Decision::Drop);
    EXPECT_EQ(filter.windowRelease(65, 960), Decision::Drop);
    EXPECT_EQ(filter.windowRelease(65, 1), Decision::Deliver);
}

} // namespace
} // namespace platform
