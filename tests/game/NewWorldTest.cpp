/*
 * Checks the two ways to bring the world to its start and where they differ. NewWorld() makes a
 * new white back buffer and clears ship and shots completely. ResetWorld() keeps the back buffer,
 * the ship's speeds and the shots' positions and values, and only switches the shots off. Both set
 * the scroll position, the rest of the ship and the two shot cursors alike. The tests first fill
 * these globals with other values, so that a field left out is noticed.
 */
#include "WorldFixture.h"

namespace {

using NewWorldTest = WorldFixture;

// Holds what both functions have in common. The ship's speeds are missing on purpose: NewWorld()
// clears them and ResetWorld() does not, so each test checks them itself.
void expectLevelStartShip()
{
    EXPECT_EQ(Player.X, 30);
    EXPECT_EQ(Player.Y, 200);
    EXPECT_EQ(Player.Health, 100);
    EXPECT_EQ(Player.Frame, 0);
    EXPECT_EQ(Player.CanShoot, 1);
    EXPECT_EQ(Player.Torpedoes, 6);
    EXPECT_EQ(Player.BarRed, 0);
    EXPECT_EQ(Player.BarGreen, 255);
    EXPECT_EQ(Player.BarBlue, 0);
}

// Everything a new world or a reset touches, far from its start values.
void disturbWorld()
{
    // No value here equals its start value, otherwise a forgotten field could pass unseen.
    ScrollX = -60;
    Player = TVantor { .X = 500, .Y = 600, .Frame = 2, .Health = -7, .BarRed = 255, .BarGreen = 0, .BarBlue = 9,
        .SpeedX = -10, .SpeedY = 10, .CanShoot = 0, .Torpedoes = 1 };
    for (TShoot& shot : Shots)
        shot = TShoot { .X = 700, .Y = 300, .SpeedX = 40, .Frame = 2, .Damage = 150, .Active = 1 };
    for (TShoot& shot : EnemyShots)
        shot = TShoot { .X = 100, .Y = 50, .SpeedX = -15, .Frame = 1, .Damage = 20, .Active = 1 };
    ShotCursor = 16;
    EnemyShotCursor = 57;
}

TEST_F(NewWorldTest, StartsEveryObjectAtItsStartValues)
{
    disturbWorld();
    NewWorld();

    // Stops the test here if there is no back buffer, as the next lines read through the pointer.
    ASSERT_TRUE(BackBuffer);
    EXPECT_EQ(BackBuffer->width(), 1300);
    EXPECT_EQ(BackBuffer->height(), 800);
    EXPECT_EQ(BackBuffer->pixel(0, 0), platform::clWhite);
    EXPECT_EQ(BackBuffer->pixel(1299, 799), platform::clWhite);
    EXPECT_EQ(ScrollX, 0);
    expectLevelStartShip();
    EXPECT_EQ(Player.SpeedX, 0);
    EXPECT_EQ(Player.SpeedY, 0);
    // Slots are counted from 1, so slot 0 is not looked at.
    for (int i = 1; i <= PlayerShotCount; ++i) {
        const TShoot& shot = Shots[i];
        EXPECT_EQ(shot.X, 0);
        EXPECT_EQ(shot.Y, 0);
        EXPECT_EQ(shot.SpeedX, 0);
        EXPECT_EQ(shot.Frame, 0);
        EXPECT_EQ(shot.Damage, 0);
        EXPECT_EQ(shot.Active, 0);
    }
    for (int i = 1; i <= EnemyShotCount; ++i) {
        const TShoot& shot = EnemyShots[i];
        EXPECT_EQ(shot.X, 0);
        EXPECT_EQ(shot.Y, 0);
        EXPECT_EQ(shot.SpeedX, 0);
        // Enemy shots start with picture 1, player shots with 0.
        EXPECT_EQ(shot.Frame, 1);
        EXPECT_EQ(shot.Damage, 0);
        EXPECT_EQ(shot.Active, 0);
    }
    EXPECT_EQ(ShotCursor, 1);
    EXPECT_EQ(EnemyShotCursor, 1);
}

TEST_F(NewWorldTest, MakesAFreshWhiteBackBuffer)
{
    BackBuffer->canvas().fillRect({ 0, 0, 1300, 800 }, platform::clBlack);
    const platform::Bitmap* before = BackBuffer.get();
    NewWorld();
    // The addresses are sure to differ only if the new bitmap is made before the old one is freed;
    // otherwise the same memory could be handed out again. The old pointer is compared, not read
    // through.
    EXPECT_NE(BackBuffer.get(), before);
    EXPECT_EQ(BackBuffer->pixel(650, 400), platform::clWhite);
}

TEST_F(NewWorldTest, ResetKeepsShipSpeedsAndShotFlights)
{
    disturbWorld();
    ResetWorld();

    EXPECT_EQ(ScrollX, 0);
    expectLevelStartShip();
    EXPECT_EQ(Player.SpeedX, -10);
    EXPECT_EQ(Player.SpeedY, 10);
    for (int i = 1; i <= PlayerShotCount; ++i) {
        const TShoot& shot = Shots[i];
        // Active is the only shot field that changes; the flight values below are those from
        // disturbWorld().
        EXPECT_EQ(shot.Active, 0);
        EXPECT_EQ(shot.X, 700);
        EXPECT_EQ(shot.Y, 300);
        EXPECT_EQ(shot.SpeedX, 40);
        EXPECT_EQ(shot.Frame, 2);
        EXPECT_EQ(shot.Damage, 150);
    }
    for (int i = 1; i <= EnemyShotCount; ++i) {
        const TShoot& shot = EnemyShots[i];
        EXPECT_EQ(shot.Active, 0);
        EXPECT_EQ(shot.X, 100);
        EXPECT_EQ(shot.SpeedX, -15);
        EXPECT_EQ(shot.Damage, 20);
    }
    EXPECT_EQ(ShotCursor, 1);
    EXPECT_EQ(EnemyShotCursor, 1);
}

TEST_F(NewWorldTest, ResetKeepsTheBackBuffer)
{
    const platform::Bitmap* before = BackBuffer.get();
    BackBuffer->canvas().fillRect({ 0, 0, 1300, 800 }, platform::clBlack);
    ResetWorld();
    // The same bitmap with its black content: a reset neither replaces nor repaints it.
    EXPECT_EQ(BackBuffer.get(), before);
    EXPECT_EQ(BackBuffer->pixel(650, 400), platform::clBlack);
}

TEST_F(NewWorldTest, StartStateOfALoadedEnemy)
{
    // A plain local enemy, outside the level's list, with only the loaded fields given.
    TEnemy enemy { .X = 1400, .Y = 300, .Health = 100, .Frame = 3, .SpeedX = -5, .SpeedY = 1, .TrackSpeed = 4,
        .ShotDamage = 10, .ShotSpeedFactor = 3, .FireInterval = 25 };
    GiveStartState(enemy);
    EXPECT_EQ(enemy.Alive, 1);
    // The countdown is copied from FireInterval, so the enemy begins with a full interval of 25.
    EXPECT_EQ(enemy.FireCountdown, 25);
    // Delay 1 and frame 2 give the first explosion image its full two ticks, so they must be in
    // place before the enemy is destroyed.
    EXPECT_EQ(enemy.BlastDelay, 1);
    EXPECT_EQ(enemy.BlastFrame, 2);
    EXPECT_EQ(enemy.X, 1400);
    EXPECT_EQ(enemy.SpeedY, 1);
    EXPECT_EQ(enemy.ShotSpeedFactor, 3);
}

} // namespace
