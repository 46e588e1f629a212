#include "Pixels.h"
#include "WorldFixture.h"

#include <ostream>

namespace {

using ShotFlightTest = WorldFixture;

// A used-up or never-fired shot is only hidden: it goes on moving at its
// speed, tick after tick.
struct InactiveCase {
    bool enemyShot;
    std::int32_t x;
    std::int32_t speedX;
};

std::ostream& operator<<(std::ostream& out, const InactiveCase& c)
{
    return out << (c.enemyShot ? "enemy" : "player") << " shot from " << c.x << " at " << c.speedX;
}

class InactiveShotTest : public WorldFixture, public ::testing::WithParamInterface<InactiveCase> { };

TEST_P(InactiveShotTest, KeepsFlyingAtItsSpeed)
{
    const InactiveCase& c = GetParam();
    // The last slot of each pool, where nothing else in the tick touches it.
    TShoot& shot = c.enemyShot ? EnemyShots[EnemyShotCount] : Shots[PlayerShotCount];
    shot = TShoot { .X = c.x, .Y = 400, .SpeedX = c.speedX, .Damage = 50, .Active = 0 };

    for (int tick = 1; tick <= 5; ++tick) {
        this->tick();
        EXPECT_EQ(shot.X, c.x + tick * c.speedX) << "tick " << tick;
        EXPECT_EQ(shot.Active, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Pools, InactiveShotTest,
    ::testing::Values(InactiveCase { false, 105, 40 }, InactiveCase { false, 800, 20 },
        InactiveCase { false, 1500, -7 }, InactiveCase { true, 900, -60 }, InactiveCase { true, -400, 30 }));

// Slot 1 hits an enemy in the first tick, is used up, and flies on unseen:
// the pool reloads on the tick its X reaches 1300, not before.
TEST_F(ShotFlightTest, TheFirstShotReloadsThePoolAfterItHitAnEnemy)
{
    Player.Y = 300;
    for (int i = 1; i <= PlayerShotCount; ++i)
        PlacePlayerShot(PlayerShot::Laser);
    ASSERT_EQ(Player.CanShoot, 0);
    // The other slots stay far away, in front of the reload line.
    for (int i = 2; i <= PlayerShotCount; ++i)
        Shots[i] = TShoot { .X = -5000 };
    // Slot 1 starts at x 105 and is tested at x 145, y 335.
    TEnemy& enemy = addEnemy(TEnemy { .X = 150, .Y = 310, .Health = 500 });

    tick();
    ASSERT_EQ(Shots[1].Active, 0);
    ASSERT_EQ(enemy.Health, 450);

    // 145 + 40 x 29 = 1305 is the first place at or past 1300.
    for (int tick = 2; tick <= 29; ++tick) {
        this->tick();
        ASSERT_EQ(ShotCursor, 16) << "tick " << tick << ", slot 1 at " << Shots[1].X;
        ASSERT_EQ(Player.CanShoot, 0);
    }
    tick();
    EXPECT_EQ(Shots[1].X, 1305);
    EXPECT_EQ(ShotCursor, 1);
    EXPECT_EQ(Player.CanShoot, 1);
    EXPECT_EQ(enemy.Health, 450) << "the used-up shot hit again";
}

// Player shots meet the enemies where the enemies were at the end of the
// previous tick: the enemies move only later in the same tick.
struct MovingEnemyCase {
    const char* what;
    std::int32_t enemySpeedX;
    std::int32_t enemySpeedY;
    std::int32_t shotX; // where the shot is tested, after its move of 40
    std::int32_t shotY;
    bool hits;
};

std::ostream& operator<<(std::ostream& out, const MovingEnemyCase& c)
{
    return out << c.what;
}

class MovingEnemyTest : public WorldFixture, public ::testing::WithParamInterface<MovingEnemyCase> { };

TEST_P(MovingEnemyTest, IsHitAtItsPlaceOfThePreviousTick)
{
    const MovingEnemyCase& c = GetParam();
    // Right of the homing band, so its speeds stay as given.
    TEnemy& enemy = addEnemy(TEnemy { .X = 1100, .Y = 300, .Health = 100, .SpeedX = c.enemySpeedX, .SpeedY = c.enemySpeedY });
    Shots[1] = TShoot { .X = c.shotX - 40, .Y = c.shotY, .SpeedX = 40, .Damage = 50, .Active = 1 };

    tick();

    EXPECT_EQ(enemy.X, 1100 + c.enemySpeedX);
    EXPECT_EQ(enemy.Y, 300 + c.enemySpeedY);
    EXPECT_EQ(enemy.Health, c.hits ? 50 : 100);
    EXPECT_EQ(Shots[1].Active, c.hits ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Moves, MovingEnemyTest,
    ::testing::Values(MovingEnemyCase { "overlaps the old place only, left", -100, 0, 1150, 320, true },
        MovingEnemyCase { "overlaps the new place only, left", -100, 0, 950, 320, false },
        MovingEnemyCase { "overlaps the old place only, right", 100, 0, 1050, 320, true },
        MovingEnemyCase { "overlaps the new place only, right", 100, 0, 1250, 320, false },
        MovingEnemyCase { "overlaps the old place only, down", 0, 60, 1100, 310, true },
        MovingEnemyCase { "overlaps the new place only, down", 0, 60, 1100, 400, false },
        MovingEnemyCase { "overlaps the old place only, up", 0, -60, 1100, 350, true },
        MovingEnemyCase { "overlaps the new place only, up", 0, -60, 1100, 260, false }));

// Enemy shots, like the player's, are drawn where they were before this
// tick's move.
struct EnemyShotDrawCase {
    std::int32_t x;
    std::int32_t speedX;
};

class EnemyShotDrawTest : public WorldFixture, public ::testing::WithParamInterface<EnemyShotDrawCase> { };

TEST_P(EnemyShotDrawTest, IsDrawnBeforeItsMove)
{
    const EnemyShotDrawCase& c = GetParam();
    EnemyShots[7] = TShoot { .X = c.x, .Y = 450, .SpeedX = c.speedX, .Frame = 1, .Damage = 10, .Active = 1 };

    tick();

    EXPECT_TRUE(showsFrame(backBuffer(), Form1->ShootList, 1, c.x, 450));
    EXPECT_FALSE(showsFrame(backBuffer(), Form1->ShootList, 1, c.x + c.speedX, 450));
    EXPECT_EQ(EnemyShots[7].X, c.x + c.speedX);
}

INSTANTIATE_TEST_SUITE_P(Speeds, EnemyShotDrawTest,
    ::testing::Values(EnemyShotDrawCase { 700, -60 }, EnemyShotDrawCase { 500, -25 }, EnemyShotDrawCase { 300, 45 }));

} // namespace
