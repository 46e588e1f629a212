#include "ShippedData.h"
#include "autopilot/Flight.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iomanip>
#include <iostream>

// Every shipped level can be won: the autopilot plays each one through the
// game window's keys and timers and must see the level end with the ship
// still flying. The table it prints is the measure of each level.

namespace {

// Longer than any level may last, so that a level that never ends fails.
constexpr std::int32_t TickLimit = 4000;

Flight fly(std::int32_t level)
{
    ShippedRun run;
    run.start(level);
    return flyWithAutopilot(run, TickLimit);
}

} // namespace

TEST(Autopilot, CompletesEveryShippedLevel)
{
    std::array<Flight, ShippedLevelCount + 1> flights;
    for (std::int32_t level = 1; level <= ShippedLevelCount; ++level)
        flights[level] = fly(level);

    std::cout << "level  enemies  ticks  enemy shots  health left\n";
    for (std::int32_t level = 1; level <= ShippedLevelCount; ++level) {
        const Flight& f = flights[level];
        std::cout << std::setw(5) << level << std::setw(9) << f.enemies << std::setw(7) << f.ticks << std::setw(13)
                  << f.enemyShots << std::setw(13) << f.health << (f.won() ? "" : "  lost") << '\n';
    }

    for (std::int32_t level = 1; level <= ShippedLevelCount; ++level) {
        EXPECT_TRUE(flights[level].won()) << "level " << level;
        EXPECT_GT(flights[level].enemyShots, 0) << "level " << level;
    }
    // The first levels teach: won with half the ship's health to spare.
    for (std::int32_t level = 1; level <= 3; ++level)
        EXPECT_GE(flights[level].health, 50) << "level " << level;
}
