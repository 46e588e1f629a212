#include "GameProgram.h"

#include "platform/component/Keys.h"

using namespace platform;

namespace {

class ShotPool : public GameProgram {
protected:
    ShotPool()
    {
        writeLevel(1, levels::calm);
        startAt("1\r\n10");
    }
};

TEST_F(ShotPool, FifteenShotsSpendThePoolUntilTheFrameTickReloadsIt)
{
    for (int shot = 1; shot <= 15; ++shot) {
        ASSERT_EQ(Player.CanShoot, 1) << shot;
        press(KeySpace);
    }
    EXPECT_EQ(ShotCursor, 16);
    EXPECT_EQ(Player.CanShoot, 0);

    // A sixteenth press and the repeat fire place nothing; the timer stays on.
    const WorldSnapshot spent = snapshot();
    down(KeySpace);
    EXPECT_EQ(snapshot(), spent);
    advance(FireRepeat);
    EXPECT_TRUE(Form1->ShootTimer.enabled());
    EXPECT_EQ(ShotCursor, 16);
    up(KeySpace);

    // Slot 1 leaves the screen after 30 ticks; then the pool is free again.
    advance(30 * Tick);
    EXPECT_EQ(Player.CanShoot, 1);
    press(KeySpace);
    EXPECT_EQ(ShotCursor, 2);
}

TEST_F(ShotPool, ATorpedoAsTheFifteenthShotLowersTheTorpedoesAndSpendsThePool)
{
    for (int shot = 1; shot <= 14; ++shot)
        press(KeySpace);
    press(KeyAlt);
    EXPECT_EQ(Shots[15].Frame, 2);
    EXPECT_EQ(Player.Torpedoes, 5);
    EXPECT_EQ(ShotCursor, 16);
    EXPECT_EQ(Player.CanShoot, 0);

    // With the pool spent the torpedo key places nothing and keeps its torpedoes.
    press(KeyAlt);
    EXPECT_EQ(Player.Torpedoes, 5);
    EXPECT_EQ(ShotCursor, 16);
}

TEST_F(ShotPool, WithNoTorpedoLeftTheTorpedoKeyStillStartsRepeatFire)
{
    for (int torpedo = 1; torpedo <= 6; ++torpedo)
        press(KeyAlt);
    EXPECT_EQ(Player.Torpedoes, 0);
    EXPECT_EQ(ShotCursor, 7);

    down(KeyAlt);
    EXPECT_EQ(ShotCursor, 7);
    EXPECT_EQ(Player.Torpedoes, 0);
    EXPECT_TRUE(Form1->ShootTimer.enabled());
    advance(FireRepeat - 1);
    EXPECT_EQ(ShotCursor, 7);
    advance(1);
    EXPECT_EQ(ShotCursor, 8);
    EXPECT_EQ(Shots[7].Frame, 0);
    EXPECT_EQ(Player.Torpedoes, 0);
}

TEST_F(ShotPool, WhilePausedShotsArePlacedButNothingFlies)
{
    press(KeyP);
    press(KeySpace);
    press(KeyAlt);
    down(KeyUp);
    advance(10 * Tick);
    up(KeyUp);
    EXPECT_EQ(Player.Y, 100);
    EXPECT_EQ(ShotCursor, 3);
    EXPECT_EQ(Shots[1].X, 105);
    EXPECT_EQ(Shots[2].X, 105);
    EXPECT_EQ(ScrollX, 0);

    // The next frame draws the ship at its new place and the shots leave from theirs.
    press(KeyP);
    advance(Tick);
    EXPECT_EQ(Shots[1].X, 145);
    EXPECT_EQ(Shots[2].X, 125);
    EXPECT_EQ(ScrollX, -20);
}

} // namespace
