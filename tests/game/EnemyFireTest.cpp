/*
 * Checks how an enemy's shot enters the shared ring EnemyShots and on which ticks enemies shoot.
 * The first tests call Fire directly on enemies that are not in the world, so only the ring and
 * EnemyShotCursor matter. The later ones add an enemy to the world and run whole ticks, where the
 * countdown decides when to fire. EnemyShotCursor names the slot the next shot takes, so a change
 * in it also serves as the sign that a shot was fired.
 */
#include "WorldFixture.h"

#include <ostream>

#include <limits>
#include <vector>

namespace {

using EnemyFireTest = WorldFixture;

TEST_F(EnemyFireTest, PutsAShotAtTheEnemyIntoTheRing)
{
    const TEnemy enemy { .X = 640, .Y = 310, .SpeedX = -5, .ShotDamage = 12, .ShotSpeedFactor = 3 };
    EnemyShotCursor = 7;
    // Frame is set before the shot and must still be 1 after it; the start height is the enemy's Y
    // plus 20, so 310 gives 330.
    EnemyShots[7].Frame = 1;
    enemy.Fire();

    const TShoot& shot = EnemyShots[7];
    EXPECT_EQ(shot.X, 640);
    EXPECT_EQ(shot.Y, 330);
    EXPECT_EQ(shot.Active, 1);
    EXPECT_EQ(shot.Damage, 12);
    EXPECT_EQ(shot.SpeedX, -15);
    EXPECT_EQ(shot.Frame, 1);
    EXPECT_EQ(EnemyShotCursor, 8);
}

TEST_F(EnemyFireTest, ShotSpeedIsTheWrapped32BitProduct)
{
    struct Case {
        std::int32_t factor;
        std::int32_t speedX;
        std::int32_t shotSpeed;
    };
    // The last three products leave the 32-bit range: 65536 x 65536 is 2^32 and wraps to 0, the
    // maximum times 2 is 2^32 - 2 and wraps to -2, and the minimum times -1 wraps to itself.
    const Case cases[] = {
        { 3, -5, -15 },
        { 0, -5, 0 },
        { 2, 0, 0 },
        { -2, -7, 14 },
        { 65536, 65536, 0 },
        { std::numeric_limits<std::int32_t>::max(), 2, -2 },
        { std::numeric_limits<std::int32_t>::min(), -1, std::numeric_limits<std::int32_t>::min() },
    };
    for (const Case& c : cases) {
        // Back to slot 1, so that each case's shot lands where the check reads it.
        EnemyShotCursor = 1;
        const TEnemy enemy { .SpeedX = c.speedX, .ShotSpeedFactor = c.factor };
        enemy.Fire();
        EXPECT_EQ(EnemyShots[1].SpeedX, c.shotSpeed) << c.factor << " x " << c.speedX;
    }
}

TEST_F(EnemyFireTest, TheRingWrapsFromSlot100ToSlot1)
{
    const TEnemy enemy { .X = 500, .Y = 100, .ShotDamage = 5 };
    for (int i = 1; i <= 99; ++i)
        enemy.Fire();
    EXPECT_EQ(EnemyShotCursor, 100);
    enemy.Fire();
    EXPECT_EQ(EnemyShotCursor, 1);
    EXPECT_EQ(EnemyShots[100].Active, 1);

    // The 101st shot takes slot 1 although its shot is still in flight.
    ASSERT_EQ(EnemyShots[1].Active, 1);
    const TEnemy other { .X = 900, .Y = 400, .ShotDamage = 8 };
    other.Fire();
    EXPECT_EQ(EnemyShots[1].X, 900);
    EXPECT_EQ(EnemyShots[1].Damage, 8);
    EXPECT_EQ(EnemyShotCursor, 2);
}

// The ticks (1-based) at which an enemy fires in the first `tickCount` ticks.
std::vector<int> fireTicks(int tickCount, const std::function<void()>& step)
{
    std::vector<int> fired;
    for (int t = 1; t <= tickCount; ++t) {
        // The cursor moves one slot a shot, so comparing it before and after a step finds a shot
        // even when the ring wraps from 100 to 1.
        const std::uint8_t before = EnemyShotCursor;
        step();
        if (EnemyShotCursor != before)
            fired.push_back(t);
    }
    return fired;
}

struct RhythmCase {
    std::int32_t fireInterval;
    std::vector<int> firesAt;
};

std::ostream& operator<<(std::ostream& out, const RhythmCase& c)
{
    return out << "interval " << c.fireInterval;
}

class FireRhythmTest : public WorldFixture, public ::testing::WithParamInterface<RhythmCase> { };

TEST_P(FireRhythmTest, CountsTicksInTheHomingBand)
{
    const RhythmCase& c = GetParam();
    // Flying left from x 800 towards the ship at x 30: in the band for 700 ticks.
    addEnemy(TEnemy { .X = 801, .Y = 200, .Health = 100, .SpeedX = -1, .ShotDamage = 10, .ShotSpeedFactor = 4,
        .FireInterval = c.fireInterval });
    EXPECT_EQ(fireTicks(12, [this] { tick(); }), c.firesAt);
}

// An enemy fires when its countdown is exactly 0, then reloads and counts down in the same tick.
// Interval 3 goes 2, 1, 0, fires on tick 4 leaving 2, and fires again on tick 7. Interval 0 fires
// at once and drops to -1; a countdown below 0 only moves further from 0, so it fires no more.
INSTANTIATE_TEST_SUITE_P(Intervals, FireRhythmTest,
    ::testing::Values(RhythmCase { 3, { 4, 7, 10 } },
        RhythmCase { 1, { 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 } },
        RhythmCase { 5, { 6, 11 } },
        RhythmCase { 0, { 1 } },
        RhythmCase { -1, {} },
        RhythmCase { -7, {} }));

TEST_F(EnemyFireTest, AShotFiredInTheBandStartsAtTheMovedEnemy)
{
    const TEnemy& enemy = addEnemy(TEnemy { .X = 801, .Y = 240, .Health = 100, .SpeedX = -1, .ShotDamage = 10,
        .ShotSpeedFactor = 4, .FireInterval = 0 });
    tick();
    const TShoot& shot = EnemyShots[1];
    EXPECT_EQ(shot.X, 800);
    EXPECT_EQ(shot.Y, 260);
    EXPECT_EQ(shot.SpeedX, -4);
    EXPECT_EQ(shot.Damage, 10);
    EXPECT_EQ(shot.Active, 1);
    EXPECT_EQ(enemy.FireCountdown, -1);
    tick();
    EXPECT_EQ(shot.X, 796) << "it flies from the next tick on";
    EXPECT_EQ(enemy.FireCountdown, -2);
}

TEST_F(EnemyFireTest, TheCountdownIsFrozenOutsideTheBand)
{
    // Flying left from x 960 in steps of 10: enters the band at x 900 on tick 6.
    const TEnemy& enemy = addEnemy(TEnemy { .X = 960, .Y = 200, .Health = 100, .SpeedX = -10, .ShotDamage = 1,
        .ShotSpeedFactor = 1, .FireInterval = 2 });
    for (int t = 1; t <= 5; ++t) {
        tick();
        EXPECT_EQ(enemy.FireCountdown, 2) << "tick " << t;
    }
    // Counting starts with tick 6: 2 becomes 1, then 0, and the third tick in the band fires.
    EXPECT_EQ(fireTicks(4, [this] { tick(); }), (std::vector<int> { 3 }));
}

TEST_F(EnemyFireTest, AnEnemyFlyingAwayFromTheShipNeitherCountsNorFires)
{
    Player.X = 700;
    // With interval 0 this enemy would fire on its first counted tick, so an unmoved cursor shows
    // that flying left, away from a ship on its right, stops the count.
    const TEnemy& enemy = addEnemy(TEnemy { .X = 300, .Y = 200, .Health = 100, .SpeedX = -1, .ShotDamage = 1,
        .ShotSpeedFactor = 1, .FireInterval = 0 });
    ticks(5);
    EXPECT_EQ(enemy.FireCountdown, 0);
    EXPECT_EQ(EnemyShotCursor, 1);
}

} // namespace
