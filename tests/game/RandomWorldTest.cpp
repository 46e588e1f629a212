/*
 * Fills the shared world globals with random values, then steps the frame tick and checks the
 * world's rules after each step. Chance is the one source of randomness: a fixed seed per world
 * drives both the starting values and the later shots, so a failing world can be run again. Only
 * the two shot cursors and CanShoot start within their valid ranges; the rest may hold extremes.
 */
#include "WorldFixture.h"

#include <algorithm>
#include <limits>
#include <random>

// Worlds with any values a level file or a long game could leave in them,
// stepped for many ticks: nothing may crash, read outside a table or overflow
// (the sanitizer build checks the last two), and the world's rules still hold.

namespace {

using RandomWorldTest = WorldFixture;

class Chance {
public:
    explicit Chance(unsigned seed)
        : m_engine(seed)
    {
    }

    // Extremes, on-screen values and anything at all, in about equal parts.
    std::int32_t number()
    {
        // One of four branches is picked with equal odds. Small values have their own branch
        // because a draw from the full 32-bit range would hardly ever give one.
        switch (below(4)) {
        case 0: {
            constexpr std::int32_t extremes[] = { 0, 1, -1, 100, -100, 1300, 1301,
                std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
                std::numeric_limits<std::int32_t>::min() + 1, std::numeric_limits<std::int32_t>::max() - 1 };
            return extremes[below(std::size(extremes))];
        }
        case 1:
            return between(-300, 1600);
        case 2:
            return between(-60, 60);
        default:
            return static_cast<std::int32_t>(m_engine());
        }
    }
    std::uint8_t byte() { return static_cast<std::uint8_t>(m_engine()); }
    std::uint8_t flag() { return static_cast<std::uint8_t>(below(2)); }
    std::int32_t between(std::int32_t low, std::int32_t high)
    {
        // Both ends are included.
        return std::uniform_int_distribution<std::int32_t>(low, high)(m_engine);
    }
    // Gives 0 to n - 1. n must be at least 1, since 0 - 1 wraps round to the largest std::size_t.
    std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_engine); }

private:
    std::mt19937 m_engine;
};

TShoot randomShot(Chance& chance)
{
    return TShoot { .X = chance.number(), .Y = chance.number(), .SpeedX = chance.number(), .Frame = chance.byte(),
        .Damage = chance.number(), .Active = chance.flag() };
}

// The values in a braced list are drawn from left to right, so moving a field or adding a draw
// changes every value after it for the same seed.
void randomiseWorld(Chance& chance)
{
    ScrollX = chance.number();
    Player = TVantor { .X = chance.number(), .Y = chance.number(), .Frame = chance.byte(), .Health = chance.number(),
        .BarRed = chance.number(), .BarGreen = chance.number(), .BarBlue = chance.number(), .SpeedX = chance.number(),
        .SpeedY = chance.number(), .CanShoot = 1, .Torpedoes = chance.byte() };
    for (TEnemy& enemy : Enemies) {
        enemy = TEnemy { .X = chance.number(), .Y = chance.number(), .Health = chance.number(), .Frame = chance.byte(),
            .Alive = chance.flag(), .SpeedX = chance.number(), .SpeedY = chance.number(), .TrackSpeed = chance.byte(),
            .ShotDamage = chance.number(), .ShotSpeedFactor = chance.number(), .FireInterval = chance.number(),
            .FireCountdown = chance.number(), .BlastDelay = chance.number(), .BlastFrame = chance.number() };
    }
    for (TShoot& shot : Shots)
        shot = randomShot(chance);
    for (TShoot& shot : EnemyShots)
        shot = randomShot(chance);
    // The cursors are the world's own and keep their ranges whatever a level holds.
    ShotCursor = static_cast<std::uint8_t>(chance.between(1, 16));
    // CanShoot follows from the cursor, as expectRulesHold demands: only a cursor of 16 means a
    // spent pool. The 1 given to Player above is just a placeholder until the cursor is drawn.
    Player.CanShoot = ShotCursor == 16 ? 0 : 1;
    EnemyShotCursor = static_cast<std::uint8_t>(chance.between(1, 100));
    // One world in four gets any count at all, negative or far above the table's size, to test the
    // limits of the tick's loops over the enemies.
    EnemyCount = chance.below(4) == 0 ? chance.number() : chance.between(0, 100);
    Level = chance.number();
    LevelCount = chance.number();
}

// A failing ASSERT leaves only this function, so the caller has to look at HasFatalFailure itself.
void expectRulesHold(int world, int tick)
{
    ASSERT_GE(ShotCursor, 1);
    ASSERT_LE(ShotCursor, 16);
    ASSERT_EQ(Player.CanShoot == 0, ShotCursor == 16) << "world " << world << ", tick " << tick;
    ASSERT_GE(EnemyShotCursor, 1);
    ASSERT_LE(EnemyShotCursor, 100);
    // EnemyCount may be out of range here, so it is clamped before it limits the loop. A negative
    // count checks no enemy.
    const std::int32_t count = std::clamp(EnemyCount, 0, MaxEnemies);
    for (std::int32_t e = 1; e <= count; ++e) {
        const TEnemy& enemy = Enemies[e];
        // An enemy without health must have been taken out of play by the tick that just ran, with
        // its vertical movement stopped.
        if (enemy.Health <= 0) {
            ASSERT_EQ(enemy.Alive, 0) << "world " << world << ", tick " << tick << ", enemy " << e;
            ASSERT_EQ(enemy.SpeedY, 0) << "world " << world << ", tick " << tick << ", enemy " << e;
        }
    }
}

TEST_F(RandomWorldTest, AnyWorldStepsSafely)
{
    constexpr int Worlds = 40;
    constexpr int TicksPerWorld = 30;
    for (int world = 0; world < Worlds; ++world) {
        // Each world has its own seed: 17 for world 0, 7936 for world 1. One world can therefore
        // be replayed without running those before it.
        Chance chance(static_cast<unsigned>(world) * 7919u + 17u);
        randomiseWorld(chance);
        for (int t = 0; t < TicksPerWorld; ++t) {
            // The controls fire only while the pool has a free slot.
            if (Player.CanShoot != 0 && chance.below(3) == 0)
                PlacePlayerShot(Player.Torpedoes > 0 && chance.below(2) == 0 ? PlayerShot::Torpedo : PlayerShot::Laser);
            tick();
            expectRulesHold(world, t);
            if (HasFatalFailure())
                return;
        }
    }
}

} // namespace
