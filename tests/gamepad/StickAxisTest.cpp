/*
 * Moves a StickAxis through rows of raw positions and checks the side it reports after the last
 * one. The rows pin down its hysteresis: the band between a fifth and a quarter of the range keeps
 * the side that was reached before.
 */
#include "platform/gamepad/StickAxis.h"

#include <gtest/gtest.h>

#include <vector>

using platform::StickAxis;

namespace {

struct Travel {
    const char* what;
    std::vector<int> positions;
    StickAxis::Side end;
};

class StickAxisTest : public ::testing::TestWithParam<Travel> { };

TEST_P(StickAxisTest, PointsBeyondAQuarterAndComesBackWithinAFifth)
{
    StickAxis axis;
    for (int position : GetParam().positions)
        axis.move(position);
    EXPECT_EQ(axis.side(), GetParam().end);
}

// Whole-number division makes Quarter 8192 and Fifth 6553, so the band that keeps a side runs from
// 6554 to 8192.
constexpr int Quarter = 32768 / 4;
constexpr int Fifth = 32768 / 5;

// The trembling row visits 8193, 7692, 8492 and 7292, never down to 6553, so the side holds. The
// last row jumps to -8191, which has left the positive side but is not beyond the negative
// quarter.
INSTANTIATE_TEST_SUITE_P(Travels, StickAxisTest,
    ::testing::Values(Travel { "resting", { 0 }, StickAxis::Centre },
        Travel { "a quarter is still the dead zone", { Quarter, -Quarter }, StickAxis::Centre },
        Travel { "just beyond a quarter", { Quarter + 1 }, StickAxis::Positive },
        Travel { "just beyond a quarter the other way", { -Quarter - 1 }, StickAxis::Negative },
        Travel { "full travel", { 32767 }, StickAxis::Positive },
        Travel { "full travel the other way", { -32768 }, StickAxis::Negative },
        Travel { "back inside the quarter but not yet within a fifth", { 20000, Fifth + 1 }, StickAxis::Positive },
        Travel { "back within a fifth", { 20000, Fifth }, StickAxis::Centre },
        Travel { "the other way, back to a fifth", { -20000, -Fifth - 1, -Fifth }, StickAxis::Centre },
        Travel { "resting at the edge and trembling", { Quarter + 1, Quarter - 500, Quarter + 300, Quarter - 900 }, StickAxis::Positive },
        Travel { "straight across", { 32767, -32768 }, StickAxis::Negative },
        Travel { "across to the other side's hysteresis band", { 32767, -Quarter + 1 }, StickAxis::Centre }),
    [](const auto& info) {
        // Test names may not hold spaces or punctuation, so those become underscores.
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

} // namespace
