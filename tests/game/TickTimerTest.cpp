/*
 * Checks the frame tick as its timer drives it, with the headless backend's clock moved forward by
 * hand. One tick is due every 50 milliseconds, and ScrollX, 20 less per tick, serves as a count of
 * the ticks run. A lost ship or a finished level must switch the timer off from inside the tick.
 */
#include "WorldFixture.h"

namespace {

using TickTimerTest = WorldFixture;

TEST_F(TickTimerTest, RunsEveryFiftyMillisecondsOnTheClock)
{
    Form1->SpaceTimer.setEnabled(true);
    backend.advance(49);
    EXPECT_EQ(ScrollX, 0);
    backend.advance(1);
    EXPECT_EQ(ScrollX, -20);
    // Two more intervals pass in one call, and both ticks must run.
    backend.advance(100);
    EXPECT_EQ(ScrollX, -60);
}

TEST_F(TickTimerTest, StopsItselfWhenTheShipIsLost)
{
    // The reference is to the enemy's slot itself, so it shows each later move.
    const TEnemy& enemy = addEnemy(TEnemy { .X = 1300, .Y = 100, .Health = 100, .SpeedX = -10 });
    Form1->SpaceTimer.setEnabled(true);
    backend.advance(100);
    EXPECT_EQ(enemy.X, 1280);

    Player.Health = 0;
    backend.advance(50);
    EXPECT_FALSE(Form1->SpaceTimer.enabled());
    EXPECT_EQ(enemy.X, 1270) << "the losing tick runs to its end";
    backend.advance(1000);
    EXPECT_EQ(enemy.X, 1270);
    // Three ticks in all: two before the loss and the losing one.
    EXPECT_EQ(ScrollX, -60);
}

TEST_F(TickTimerTest, StopsItselfAtTheLevelsEnd)
{
    addEnemy(TEnemy { .X = -50, .Y = 100, .Health = 100, .SpeedX = -10 });
    Form1->SpaceTimer.setEnabled(true);
    // Time enough for twenty ticks, but only six run: X goes from -50 to -110.
    backend.advance(1000);
    EXPECT_FALSE(Form1->SpaceTimer.enabled());
    EXPECT_EQ(Level, 2) << "one level end, then no more ticks";
    EXPECT_EQ(Enemies[1].X, -110);
}

TEST_F(TickTimerTest, PausedPlayShowsShotsFromWhereTheyWerePlaced)
{
    Form1->SpaceTimer.setEnabled(true);
    backend.advance(50);
    Form1->SpaceTimer.setEnabled(false);
    PlacePlayerShot(PlayerShot::Laser);
    // Ten intervals pass with the timer off, and the shot must not move.
    backend.advance(500);
    EXPECT_EQ(Shots[1].X, 105);
    Form1->SpaceTimer.setEnabled(true);
    backend.advance(50);
    EXPECT_EQ(Shots[1].X, 145);
}

} // namespace
