/*
 * Pins down which pairs of objects touch within one tick: player shot and enemy, enemy shot and
 * ship, enemy and ship. Each parameterised test places one pair at a given offset, runs a tick and
 * reads health and active flags to see whether it met. The order inside the tick matters for every
 * placement: shots move and are tested first, against enemies that have not moved yet, and ramming
 * is tested after the enemies' move. Start positions therefore have the first move taken out, so
 * that the offset holds at the moment of the test.
 */
#include "Pixels.h"
#include "WorldFixture.h"

#include <ostream>

#include <limits>

// Every hit test at its inclusive bounds and just past them.

namespace {

// The ends of the 32-bit range, used to show that coordinate differences do not wrap.
constexpr std::int32_t Big = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Small = std::numeric_limits<std::int32_t>::min();

// The offset between the two objects' top left corners at the moment of the test, not at the start
// of the tick.
struct Offset {
    std::int32_t dx;
    std::int32_t dy;
    bool hits;
};

std::ostream& operator<<(std::ostream& out, const Offset& o)
{
    return out << "dx " << o.dx << ", dy " << o.dy << (o.hits ? ", hits" : ", misses");
}

// A player shot against an enemy still at its place of the previous tick:
// the shot is tested after its own move of 40.
class PlayerShotWindowTest : public WorldFixture, public ::testing::WithParamInterface<Offset> { };

TEST_P(PlayerShotWindowTest, HitsInsideTheWindowOnly)
{
    const Offset& o = GetParam();
    // Health 500 outlasts a hit of 50, so the enemy lives on and 450 can only mean one hit.
    const TEnemy& enemy = addEnemy(TEnemy { .X = 600, .Y = 300, .Health = 500 });
    TShoot& shot = Shots[1];
    // Starting 40 to the left makes the shot stand at 600 + dx when tested. The window is -50 to
    // 50 across and 10 to 50 down, bounds included.
    shot = TShoot { .X = 600 + o.dx - 40, .Y = 300 + o.dy, .SpeedX = 40, .Frame = 0, .Damage = 50, .Active = 1 };

    tick();

    EXPECT_EQ(enemy.Health, o.hits ? 450 : 500);
    EXPECT_EQ(shot.Active, o.hits ? 0 : 1);
    EXPECT_EQ(shot.X, 600 + o.dx);
}

INSTANTIATE_TEST_SUITE_P(Bounds, PlayerShotWindowTest,
    ::testing::Values(Offset { -50, 30, true }, Offset { -51, 30, false }, Offset { 50, 30, true },
        Offset { 51, 30, false }, Offset { 0, 10, true }, Offset { 0, 9, false }, Offset { 0, 50, true },
        Offset { 0, 51, false }, Offset { -50, 10, true }, Offset { 50, 50, true }));

// An enemy shot against the ship at (400, 300).
class EnemyShotWindowTest : public WorldFixture, public ::testing::WithParamInterface<Offset> { };

TEST_P(EnemyShotWindowTest, HitsInsideTheWindowOnly)
{
    const Offset& o = GetParam();
    Player.X = 400;
    Player.Y = 300;
    TShoot& shot = EnemyShots[1];
    // The shot flies left by 15, so it starts 15 to the right of the place to be tested. This
    // window lies lower than the one for player shots: 15 to 55 down, again -50 to 50 across.
    shot = TShoot { .X = 400 + o.dx + 15, .Y = 300 + o.dy, .SpeedX = -15, .Frame = 1, .Damage = 10, .Active = 1 };

    tick();

    EXPECT_EQ(Player.Health, o.hits ? 90 : 100);
    EXPECT_EQ(shot.Active, o.hits ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Bounds, EnemyShotWindowTest,
    ::testing::Values(Offset { -50, 30, true }, Offset { -51, 30, false }, Offset { 50, 30, true },
        Offset { 51, 30, false }, Offset { 0, 15, true }, Offset { 0, 14, false }, Offset { 0, 55, true },
        Offset { 0, 56, false }, Offset { -50, 55, true }, Offset { 50, 15, true }));

// Ramming, tested on the enemy's moved place against the ship at (400, 300).
class RammingWindowTest : public WorldFixture, public ::testing::WithParamInterface<Offset> { };

TEST_P(RammingWindowTest, RamsInsideTheWindowOnly)
{
    const Offset& o = GetParam();
    Player.X = 400;
    Player.Y = 300;
    // The signs are turned because the offset is measured from the enemy to the ship: for dx -50
    // the enemy starts at 455 and is at 450 when tested. Unlike the shot windows this one is even
    // in height, -30 to 30.
    const TEnemy& enemy = addEnemy(TEnemy { .X = 400 - o.dx + 5, .Y = 300 - o.dy, .Health = 100, .SpeedX = -5 });

    tick();

    // Ramming takes all health from both sides, and the enemy counts as destroyed in the same
    // tick.
    EXPECT_EQ(enemy.Health, o.hits ? 0 : 100);
    EXPECT_EQ(enemy.Alive, o.hits ? 0 : 1);
    EXPECT_EQ(Player.Health, o.hits ? 0 : 100);
}

// dx is ship X - enemy X, dy ship Y - enemy Y.
INSTANTIATE_TEST_SUITE_P(Bounds, RammingWindowTest,
    ::testing::Values(Offset { -50, 0, true }, Offset { -51, 0, false }, Offset { 50, 0, true },
        Offset { 51, 0, false }, Offset { 0, 30, true }, Offset { 0, 31, false }, Offset { 0, -30, true },
        Offset { 0, -31, false }, Offset { 50, -30, true }, Offset { -50, 30, true }));

using HitTest = WorldFixture;

TEST_F(HitTest, APlayerShotPastX1300HitsNothing)
{
    struct Case {
        std::int32_t shotX;
        bool hits;
    };
    // Against an enemy at 1270 the offsets are 30 and 31, both well inside the window, so only the
    // shot's own limit of 1300 can tell the cases apart.
    for (const Case c : { Case { 1300, true }, Case { 1301, false } }) {
        // Drops the enemy of the round before, so that each round has a single target.
        EnemyCount = 0;
        const TEnemy& enemy = addEnemy(TEnemy { .X = 1270, .Y = 300, .Health = 500 });
        Shots[1] = TShoot { .X = c.shotX, .Y = 320, .SpeedX = 0, .Frame = 0, .Damage = 50, .Active = 1 };
        tick();
        EXPECT_EQ(enemy.Health, c.hits ? 450 : 500) << "shot at " << c.shotX;
    }
}

TEST_F(HitTest, InactiveShotsAndDestroyedEnemiesTakeNoPart)
{
    // Three pairs that would all meet by position: a live shot on a destroyed enemy, a spent shot
    // on a flying enemy and a spent enemy shot on the ship.
    TEnemy& destroyed = addEnemy(TEnemy { .X = 600, .Y = 300, .Health = 40 });
    destroyed.Alive = 0;
    Shots[1] = TShoot { .X = 600, .Y = 320, .SpeedX = 0, .Frame = 0, .Damage = 50, .Active = 1 };
    const TEnemy& flying = addEnemy(TEnemy { .X = 200, .Y = 300, .Health = 100 });
    Shots[2] = TShoot { .X = 200, .Y = 320, .SpeedX = 0, .Frame = 0, .Damage = 50, .Active = 0 };
    EnemyShots[1] = TShoot { .X = 30, .Y = 230, .SpeedX = 0, .Frame = 1, .Damage = 30, .Active = 0 };

    tick();

    EXPECT_EQ(destroyed.Health, 40);
    EXPECT_EQ(Shots[1].Active, 1);
    EXPECT_EQ(flying.Health, 100);
    EXPECT_EQ(Player.Health, 100);
}

TEST_F(HitTest, AnEnemyDestroyedByOneShotStillTakesTheRestOfThisTick)
{
    const TEnemy& enemy = addEnemy(TEnemy { .X = 600, .Y = 300, .Health = 100 });
    // The enemy is at 0 after two hits, yet the third still counts: 100 - 3 * 50 = -50, and all
    // three shots are used up.
    for (int i = 1; i <= 3; ++i)
        Shots[i] = TShoot { .X = 600, .Y = 320, .SpeedX = 0, .Frame = 0, .Damage = 50, .Active = 1 };

    tick();

    EXPECT_EQ(enemy.Health, -50);
    EXPECT_EQ(enemy.Alive, 0);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(Shots[i].Active, 0) << "slot " << i;
}

TEST_F(HitTest, OneShotIsUsedUpOnTheFirstEnemyItMeets)
{
    const TEnemy& first = addEnemy(TEnemy { .X = 600, .Y = 300, .Health = 100 });
    const TEnemy& second = addEnemy(TEnemy { .X = 610, .Y = 300, .Health = 100 });
    // The shot is 5 from either enemy, so position favours neither; the one added first takes the
    // hit.
    Shots[1] = TShoot { .X = 605, .Y = 320, .SpeedX = 0, .Frame = 2, .Damage = 150, .Active = 1 };

    tick();

    EXPECT_EQ(first.Health, -50);
    EXPECT_EQ(second.Health, 100);
}

TEST_F(HitTest, LasersAndTorpedoesAgainstAHundredHitPoints)
{
    const TEnemy& enemy = addEnemy(TEnemy { .X = 600, .Y = 300, .Health = 100 });
    // The ship stands at (485, 285). The sums leave 75 across and 35 down for the shot's start
    // beside the ship, and 40 for a laser's first move, which brings the shot to (600, 320).
    Player.X = 600 - 75 - 40;
    Player.Y = 300 - 35 + 20;
    PlacePlayerShot(PlayerShot::Laser);
    tick();
    EXPECT_EQ(enemy.Health, 50);
    EXPECT_EQ(enemy.Alive, 1);
    PlacePlayerShot(PlayerShot::RepeatLaser);
    tick();
    EXPECT_EQ(enemy.Alive, 0);

    EnemyCount = 0;
    const TEnemy& armoured = addEnemy(TEnemy { .X = 600, .Y = 300, .Health = 150 });
    // A torpedo is allowed only 20 for its first move. The enemy has 150 health so that a single
    // torpedo must take all of it.
    Player.X = 600 - 75 - 20;
    PlacePlayerShot(PlayerShot::Torpedo);
    tick();
    EXPECT_EQ(armoured.Alive, 0);
}

TEST_F(HitTest, AnEnemyOutsideTheDrawWindowIsHitButCannotRam)
{
    // The ship is 19 away across and level in height, which would ram at once if the enemy were
    // inside the draw window of -100 to 1300.
    Player.X = 1320;
    Player.Y = 300;
    const TEnemy& beyond = addEnemy(TEnemy { .X = 1301, .Y = 300, .Health = 100 });
    tick();
    EXPECT_EQ(Player.Health, 100);
    EXPECT_EQ(beyond.Health, 100);

    Player.X = -120;
    const TEnemy& before = addEnemy(TEnemy { .X = -101, .Y = 300, .Health = 100 });
    tick();
    EXPECT_EQ(Player.Health, 100);
    EXPECT_EQ(before.Health, 100);

    // The move to 1261 brings the shot under its own limit of 1300 and 40 left of the enemy. The
    // enemy at -101 is the last one, so these ticks end the level as well, which does not keep the
    // shot from being tested.
    Shots[1] = TShoot { .X = 1301, .Y = 320, .SpeedX = -40, .Frame = 0, .Damage = 50, .Active = 1 };
    tick();
    EXPECT_EQ(beyond.Health, 50) << "a shot still hits it";
}

TEST_F(HitTest, TheDrawWindowEdgesStillRam)
{
    // The first and the last x that still belong to the window.
    for (const std::int32_t x : { -100, 1300 }) {
        Player.Health = 100;
        Player.X = x;
        Player.Y = 300;
        EnemyCount = 0;
        addEnemy(TEnemy { .X = x, .Y = 300, .Health = 100 });
        tick();
        EXPECT_EQ(Player.Health, 0) << "enemy at " << x;
    }
}

TEST_F(HitTest, AnEnemyWithoutAPictureStillFliesAndIsHit)
{
    // Picture number 8 draws nothing. The shot reaches 600 while the enemy is still at 601, then
    // the enemy moves to 600.
    const TEnemy& enemy = addEnemy(TEnemy { .X = 601, .Y = 300, .Health = 100, .Frame = 8, .SpeedX = -1 });
    Shots[1] = TShoot { .X = 560, .Y = 320, .SpeedX = 40, .Frame = 0, .Damage = 50, .Active = 1 };
    Player.Y = 600;

    tick();

    EXPECT_EQ(enemy.X, 600);
    EXPECT_EQ(enemy.Health, 50);
    // Right of the shot's picture, which was drawn at x 560 before its move.
    for (int y = 300; y < 375; ++y)
        for (int x = 620; x < 675; ++x)
            ASSERT_EQ(backBuffer().pixel(x, y), backgroundPixel(Form1->ImageList1, ScrollX, x, y)) << x << ", " << y;
}

TEST_F(HitTest, DifferencesAreExactAtTheEndsOfTheNumberRange)
{
    // Wrapped to 32 bits, the shot's differences would be 10 across and 20
    // down, inside both windows; they are in fact about 2^32 away.
    const TEnemy& enemy = addEnemy(TEnemy { .X = Big, .Y = 300, .Health = 100 });
    // This x is far below the limit of 1300, so the limit does not spare the enemy; only the exact
    // difference does.
    Shots[1] = TShoot { .X = Small + 9, .Y = 320, .SpeedX = 0, .Frame = 0, .Damage = 50, .Active = 1 };
    // Ship and enemy shot share x 0, so the height alone has to rule out this hit.
    Player.X = 0;
    Player.Y = Big;
    EnemyShots[1] = TShoot { .X = 0, .Y = Small + 19, .SpeedX = 0, .Frame = 1, .Damage = 50, .Active = 1 };

    tick();

    EXPECT_EQ(enemy.Health, 100);
    EXPECT_EQ(Player.Health, 100);
}

} // namespace
