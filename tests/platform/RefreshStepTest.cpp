/*
 * Checks the decision made each time a display loop wakes: which refresh to compose a frame for,
 * if any, and when to wake again. The step is worked out from its arguments alone, namely the time
 * now, the last reported refresh or a fallback grid, the period and whether a frame is still
 * waiting. One test fixes single decisions, the other sweeps the waking time over five periods.
 */
#include "platform/qt/RefreshStep.h"

#include <gtest/gtest.h>

#include <optional>

namespace platform {
namespace {

constexpr std::int64_t Period = 16'667;
// A refresh the display reported.
constexpr DisplayRefreshes::Refresh Reported { 1'000'000, Period };

struct Case {
    const char* what;
    std::int64_t now;
    std::optional<DisplayRefreshes::Refresh> reported;
    bool frameWaiting;
    // Empty when no frame is to be composed on this waking.
    std::optional<std::int64_t> composeFor;
    std::int64_t wakeAt;
};

TEST(RefreshStepTest, ComposesForTheComingRefreshOrWaitsWithoutQueueing)
{
    const std::int64_t next = Reported.time + Period;
    // The next refresh is at 1'016'667. Ten periods and 500 later, the one to aim for is
    // 1'183'337, counted in whole periods from the reported time. With a frame still waiting,
    // 2'000 after a refresh there is time to look again, but 4'166 before the next one there is
    // not.
    const Case cases[] = {
        { "just after a refresh: the frame for the next", Reported.time + 2'000, Reported, false, next,
            next + RefreshStep::AfterRefresh },
        { "many refreshes after the one reported: in step with it still", Reported.time + 10 * Period + 500, Reported,
            false, Reported.time + 11 * Period, Reported.time + 11 * Period + RefreshStep::AfterRefresh },
        { "woken on a refresh itself: the one after", next, Reported, false, next + Period,
            next + Period + RefreshStep::AfterRefresh },
        { "the reported refresh still ahead (another clock's rounding): that one", Reported.time - 300, Reported, false,
            Reported.time, Reported.time + RefreshStep::AfterRefresh },
        { "the frame before not shown yet, time left: looks again soon", Reported.time + 2'000, Reported, true,
            std::nullopt, Reported.time + 2'000 + RefreshStep::LookAgain },
        { "the frame before not shown yet, too late to compose: this refresh skipped", next - Period / 4, Reported, true,
            std::nullopt, next + RefreshStep::AfterRefresh },
        { "nothing reported yet: on the pacer's own grid", 5'000'200, std::nullopt, false, 5'000'000 + Period,
            5'000'000 + Period + RefreshStep::AfterRefresh },
    };
    for (const Case& c : cases) {
        const RefreshStep step = RefreshStep::at(c.now, c.reported, 5'000'000, Period, c.frameWaiting);
        EXPECT_EQ(step.composeFor, c.composeFor) << c.what;
        EXPECT_EQ(step.wakeAt, c.wakeAt) << c.what;
    }
}

// However late the loop wakes, it composes one frame, for a refresh still to
// come, and never one for a refresh gone by.
TEST(RefreshStepTest, NeverComposesForARefreshGoneBy)
{
    // Steps of 997 do not divide the period, so each period is tried at different offsets; 0 is a
    // waking exactly on a refresh, which must yield the following one.
    for (std::int64_t late = 0; late < 5 * Period; late += 997) {
        const std::int64_t now = Reported.time + late;
        const RefreshStep step = RefreshStep::at(now, Reported, 0, Period, false);
        ASSERT_TRUE(step.composeFor);
        EXPECT_GT(*step.composeFor, now);
        EXPECT_LE(*step.composeFor - now, Period);
        EXPECT_EQ((*step.composeFor - Reported.time) % Period, 0);
    }
}

} // namespace
} // namespace platform
