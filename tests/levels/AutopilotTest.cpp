#include "Autopilot.h"
#include "GameRun.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iomanip>
#include <iostream>

// Every shipped level can be won: the autopilot plays each one through the
// game window's keys and timers and must see the level end with the ship
// still flying. The table it prints is the measure of each level.

namespace {

struct Flight {
    std::int32_t enemies = 0;
    std::int32_t ticks = 0;
    std::int32_t enemyShots = 0;
    std::int32_t health = 0;
    bool completed = false;
};

// Longer than any level may last, so that a level that never ends fails.
constexpr std::int32_t TickLimit = 4000;

Flight fly(std::int32_t level)
{
    GameRun run;
    Flight flight;
    std::uint8_t shotCursor = 1;
    run.afterTick = [&] {
        ++flight.ticks;
        // Each enemy shot moves the ring's cursor on by one.
        flight.enemyShots += (EnemyShotCursor - shotCursor + EnemyShotCount) % EnemyShotCount;
        shotCursor = EnemyShotCursor;
    };
    run.start(level);
    flight.enemies = EnemyCount;

    Autopilot pilot(run.form());
    pilot.decide(run.backend().now());
    while (Level == level && run.form().SpaceTimer.enabled() && flight.ticks < TickLimit) {
        run.backend().advance(TickMilliseconds);
        pilot.decide(run.backend().now());
    }
    flight.health = Player.Health;
    flight.completed = Level == level + 1 && Player.Health > 0;
    return flight;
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
                  << f.enemyShots << std::setw(13) << f.health << (f.completed ? "" : "  lost") << '\n';
    }

    for (std::int32_t level = 1; level <= ShippedLevelCount; ++level) {
        EXPECT_TRUE(flights[level].completed) << "level " << level;
        EXPECT_GT(flights[level].enemyShots, 0) << "level " << level;
    }
    // The first levels teach: won with half the ship's health to spare.
    for (std::int32_t level = 1; level <= 3; ++level)
        EXPECT_GE(flights[level].health, 50) << "level " << level;
}
