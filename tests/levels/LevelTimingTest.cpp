#include "LeavingTick.h"
#include "ShippedData.h"

#include <gtest/gtest.h>

#include <cstdint>

// How long each shipped level lasts: from 30 seconds to 3 minutes of frame
// ticks, ended by its last enemy, which is also the last one to leave.

namespace {

constexpr std::int32_t ShortestLevel = 600;
constexpr std::int32_t LongestLevel = 3600;

class ShippedLevelTiming : public ::testing::TestWithParam<std::int32_t> { };

} // namespace

TEST_P(ShippedLevelTiming, LastRecordLeavesLast)
{
    ShippedRun run;
    run.start(GetParam());
    ASSERT_LT(Enemies[EnemyCount].SpeedX, 0);
    const std::int64_t last = leavingTick(Enemies[EnemyCount]);
    for (std::int32_t e = 1; e < EnemyCount; ++e) {
        ASSERT_LT(Enemies[e].SpeedX, 0) << "enemy " << e;
        EXPECT_LT(leavingTick(Enemies[e]), last) << "enemy " << e;
    }
}

// The real frame tick, with no player at the keys: the ship may be lost on
// the way, and the tick is run on regardless, since only the last enemy's
// flight decides when the level ends.
TEST_P(ShippedLevelTiming, EndsWithinItsTime)
{
    ShippedRun run;
    run.start(GetParam());
    const std::int64_t expected = leavingTick(Enemies[EnemyCount]);

    const std::int32_t level = Level;
    std::int32_t ticks = 0;
    while (Level == level && ticks <= LongestLevel) {
        run.form().SpaceTimerTimer();
        ++ticks;
    }
    EXPECT_EQ(Level, level + 1);
    EXPECT_EQ(ticks, expected);
    EXPECT_GE(ticks, ShortestLevel);
    EXPECT_LE(ticks, LongestLevel);
}

INSTANTIATE_TEST_SUITE_P(LevelsOneToTen, ShippedLevelTiming, ::testing::Range(1, ShippedLevelCount + 1));
