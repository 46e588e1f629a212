/*
 * Checks how placed shots fill the player's pool of fifteen slots and how a frame tick draws,
 * moves and reloads them. ShotCursor is the slot the next shot takes, 1 to 15; at 16 the pool is
 * spent and Player.CanShoot is 0. A tick that leaves slot 1 at X 1300 or more puts the cursor back
 * to 1 and allows shooting again. The tests set the shared world globals, place shots, run the
 * tick and then read the slots.
 */
#include "Pixels.h"
#include "WorldFixture.h"

#include <ostream>

namespace {

using PlayerShotPoolTest = WorldFixture;

struct ShotKindCase {
    PlayerShot kind;
    std::int32_t speedX;
    std::uint8_t frame;
    std::int32_t damage;
    std::uint8_t torpedoesLeft;
};

std::ostream& operator<<(std::ostream& out, const ShotKindCase& c)
{
    return out << "kind " << static_cast<int>(c.kind);
}

class PlayerShotKindTest : public WorldFixture, public ::testing::WithParamInterface<ShotKindCase> { };

// The shot starts 75 right of and 35 below the ship's position, so a ship at (400, 250) gives
// (475, 285). Slots 3 and 5 are checked too, to show that only the slot under the cursor is
// written.
TEST_P(PlayerShotKindTest, FillsTheCursorSlotFromTheShip)
{
    const ShotKindCase& c = GetParam();
    Player.X = 400;
    Player.Y = 250;
    ShotCursor = 4;

    PlacePlayerShot(c.kind);

    const TShoot& shot = Shots[4];
    EXPECT_EQ(shot.X, 475);
    EXPECT_EQ(shot.Y, 285);
    EXPECT_EQ(shot.SpeedX, c.speedX);
    EXPECT_EQ(shot.Frame, c.frame);
    EXPECT_EQ(shot.Damage, c.damage);
    EXPECT_EQ(shot.Active, 1);
    EXPECT_EQ(Player.Torpedoes, c.torpedoesLeft);
    EXPECT_EQ(ShotCursor, 5);
    EXPECT_EQ(Player.CanShoot, 1);
    EXPECT_EQ(Shots[3].Active, 0);
    EXPECT_EQ(Shots[5].Active, 0);
}

// Of the three kinds only the torpedo uses up ammunition, from 6 to 5.
INSTANTIATE_TEST_SUITE_P(Kinds, PlayerShotKindTest,
    ::testing::Values(ShotKindCase { PlayerShot::Laser, 40, 0, 50, 6 },
        ShotKindCase { PlayerShot::Torpedo, 20, 2, 150, 5 },
        ShotKindCase { PlayerShot::RepeatLaser, 40, 0, 50, 6 }));

TEST_F(PlayerShotPoolTest, FifteenShotsSpendThePool)
{
    for (int i = 1; i <= 14; ++i)
        PlacePlayerShot(PlayerShot::Laser);
    EXPECT_EQ(ShotCursor, 15);
    EXPECT_EQ(Player.CanShoot, 1);

    // The last free slot is 15; filling it moves the cursor to 16, and that same call clears
    // CanShoot.
    PlacePlayerShot(PlayerShot::Torpedo);
    EXPECT_EQ(ShotCursor, 16);
    EXPECT_EQ(Player.CanShoot, 0);
    EXPECT_EQ(Player.Torpedoes, 5);
    EXPECT_EQ(Shots[15].Frame, 2);
}

TEST_F(PlayerShotPoolTest, ASpentPoolTakesNoMoreShots)
{
    for (int i = 1; i <= 15; ++i)
        PlacePlayerShot(PlayerShot::Laser);
    // A shot placed from here would start at X 675, so every slot still at 105 proves that the
    // refused torpedo overwrote nothing. It must not cost a torpedo either.
    Player.X = 600;
    PlacePlayerShot(PlayerShot::Torpedo);

    EXPECT_EQ(ShotCursor, 16);
    EXPECT_EQ(Player.CanShoot, 0);
    EXPECT_EQ(Player.Torpedoes, 6);
    for (int i = 1; i <= PlayerShotCount; ++i)
        EXPECT_EQ(Shots[i].X, 105) << "slot " << i;
}

TEST_F(PlayerShotPoolTest, AReusedSlotJumpsBackToTheShip)
{
    Shots[1] = TShoot { .X = 900, .Y = 100, .SpeedX = 40, .Frame = 0, .Damage = 50, .Active = 1 };
    PlacePlayerShot(PlayerShot::Torpedo);
    EXPECT_EQ(Shots[1].X, 105);
    EXPECT_EQ(Shots[1].Y, 235);
    EXPECT_EQ(Shots[1].SpeedX, 20);
}

// Between two ticks a shot is only placed: the next tick draws it there,
// then moves it before it is tested for hits.
TEST_F(PlayerShotPoolTest, ANewShotIsFirstDrawnWhereItWasPlaced)
{
    struct Case {
        PlayerShot kind;
        int frame;
        std::int32_t xAfterTick;
    };
    for (const Case c : { Case { PlayerShot::Laser, 0, 145 }, Case { PlayerShot::Torpedo, 2, 125 } }) {
        Player.Y = 500;
        // Both cases use slot 1, so the second torpedo replaces the laser left by the first case.
        ShotCursor = 1;
        PlacePlayerShot(c.kind);
        tick();
        EXPECT_TRUE(showsFrame(backBuffer(), Form1->ShootList, c.frame, 105, 535)) << c.frame;
        EXPECT_EQ(Shots[1].X, c.xAfterTick);
    }
}

// Reload looks at slot 1 alone, after this tick's move of the shots.
struct ReloadCase {
    std::int32_t firstShotX;
    std::int32_t firstShotSpeed;
    std::int32_t otherShotsX;
    bool reloads;
};

std::ostream& operator<<(std::ostream& out, const ReloadCase& c)
{
    return out << "slot 1 at " << c.firstShotX << " moving " << c.firstShotSpeed;
}

class ShotReloadTest : public WorldFixture, public ::testing::WithParamInterface<ReloadCase> { };

TEST_P(ShotReloadTest, DependsOnTheFirstSlotOnly)
{
    const ReloadCase& c = GetParam();
    for (int i = 1; i <= 15; ++i)
        PlacePlayerShot(PlayerShot::Laser);
    // The other slots get positions that would give the opposite answer, so a reload that looked
    // at them would fail the case.
    for (int i = 2; i <= PlayerShotCount; ++i)
        Shots[i].X = c.otherShotsX;
    Shots[1].X = c.firstShotX;
    Shots[1].SpeedX = c.firstShotSpeed;

    tick();

    EXPECT_EQ(ShotCursor, c.reloads ? 1 : 16);
    EXPECT_EQ(Player.CanShoot, c.reloads ? 1 : 0);
}

// The limit applies to the place after the move: 1260 + 40 = 1300 reloads, 1259 + 40 = 1299 does
// not. A fast shot moving left shows the same order: 5000 - 3000 = 2000 still reloads, while 1400
// - 200 = 1200 no longer does.
INSTANTIATE_TEST_SUITE_P(Bounds, ShotReloadTest,
    ::testing::Values(ReloadCase { 1260, 40, 0, true },
        ReloadCase { 1259, 40, 5000, false },
        ReloadCase { 1300, 0, 0, true },
        ReloadCase { 1299, 0, 5000, false },
        ReloadCase { 5000, -3000, 0, true },
        ReloadCase { 1400, -200, 5000, false }));

TEST_F(PlayerShotPoolTest, AfterAReloadTheNextShotRefillsSlotOne)
{
    Shots[1].X = 2000;
    tick();
    ASSERT_EQ(ShotCursor, 1);
    // The new shot starts at 105 and moves to 145, short of 1300, so the second tick leaves the
    // cursor at 2.
    PlacePlayerShot(PlayerShot::Laser);
    tick();
    EXPECT_EQ(Shots[1].X, 145);
    EXPECT_EQ(ShotCursor, 2);
}

} // namespace
