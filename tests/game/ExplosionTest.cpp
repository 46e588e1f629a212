/*
 * Places a few objects by hand, runs single ticks and checks how enemies and the ship blow up.
 * Each test sets globals such as Player, Shots and the enemy list, calls tick(), then reads the
 * same globals and the back buffer's pixels. An enemy's explosion lives in its BlastDelay and
 * BlastFrame. A tick draws from them first and steps them afterwards, so the picture belongs to
 * the values from before the tick.
 */
#include "Pixels.h"
#include "WorldFixture.h"

namespace {

using ExplosionTest = WorldFixture;

// Lies outside the searched images 2, 1 and 0, so it can stand in a timeline as an expected
// result.
constexpr int NoImage = -1;

// The explosion image drawn at (x, y) on the back buffer, or NoImage.
int explosionImageAt(const platform::Bitmap& bitmap, int x, int y)
{
    for (int image = 2; image >= 0; --image)
        if (showsFrame(bitmap, Form1->BamList, image, x, y))
            return image;
    return NoImage;
}

TEST_F(ExplosionTest, RunsLargestImageFirstTwoTicksEach)
{
    // Delay and frame are the values after the tick; image is what that tick drew. An enemy starts
    // at delay 1 and frame 2: the first tick draws image 2 and lowers the delay to 0, the second
    // draws 2 again, moves on to frame 1 and sets the delay back to 1. After image 0 the pair
    // rests at delay 1, frame -1.
    struct Step {
        std::int32_t blastDelay;
        std::int32_t blastFrame;
        int image;
    };
    // From the tick that finds the enemy's health at 0 on.
    const Step timeline[] = {
        { 0, 2, 2 },
        { 1, 1, 2 },
        { 0, 1, 1 },
        { 1, 0, 1 },
        { 0, 0, 0 },
        { 1, -1, 0 },
        { 1, -1, NoImage },
        { 1, -1, NoImage },
    };
    TEnemy& enemy = addEnemy(TEnemy { .X = 600, .Y = 300, .Health = 100 });
    enemy.Health = 0;

    int t = 0;
    for (const Step& step : timeline) {
        tick();
        EXPECT_EQ(enemy.Alive, 0) << "tick t+" << t;
        EXPECT_EQ(enemy.BlastDelay, step.blastDelay) << "tick t+" << t;
        EXPECT_EQ(enemy.BlastFrame, step.blastFrame) << "tick t+" << t;
        EXPECT_EQ(explosionImageAt(backBuffer(), 600, 300), step.image) << "tick t+" << t;
        ++t;
    }
}

TEST_F(ExplosionTest, TheLastPictureOfTheEnemyLiesUnderItsFirstExplosionImage)
{
    TEnemy& enemy = addEnemy(TEnemy { .X = 600, .Y = 300, .Health = 100, .Frame = 5 });
    // The shot lies 20 below the enemy's top, inside the hit window, and takes 100 to -50, so one
    // tick both draws the enemy and starts its explosion.
    Shots[1] = TShoot { .X = 600, .Y = 320, .SpeedX = 0, .Frame = 2, .Damage = 150, .Active = 1 };
    tick();
    EXPECT_EQ(enemy.Alive, 0);
    EXPECT_TRUE(showsFrame(backBuffer(), Form1->BamList, 2, 600, 300));

    // Where the explosion leaves the enemy's picture uncovered, the enemy shows.
    const platform::MaskedPicture& ship = Form1->TIEList.frame(5);
    const platform::MaskedPicture& blast = Form1->BamList.frame(2);
    int uncovered = 0;
    for (int y = 0; y < 75; ++y)
        for (int x = 0; x < 75; ++x) {
            // The pictures are 75 and 100 pixels wide, so one point has two indices: (10, 2) is
            // 160 in the ship and 210 in the blast.
            const std::size_t s = static_cast<std::size_t>(y) * 75 + static_cast<std::size_t>(x);
            const std::size_t b = static_cast<std::size_t>(y) * 100 + static_cast<std::size_t>(x);
            if (ship.opaque[s] == 0 || blast.opaque[b] != 0)
                continue;
            ++uncovered;
            EXPECT_EQ(backBuffer().pixel(600 + x, 300 + y), ship.pixels[s]) << x << ", " << y;
        }

    // Seven ticks in all, one more than the six that draw an explosion, so no blast image can hide
    // an enemy picture still being drawn.
    ticks(6);
    EXPECT_FALSE(showsFrame(backBuffer(), Form1->TIEList, 5, 600, 300)) << "a destroyed enemy is no longer drawn";
    if (uncovered == 0)
        GTEST_SKIP() << "the explosion image covers the whole enemy picture";
}

TEST_F(ExplosionTest, DestroyedEnemiesFlyOnAndStopClimbing)
{
    TEnemy& enemy = addEnemy(TEnemy { .X = 600, .Y = 300, .Health = 100, .SpeedX = -7, .SpeedY = 3 });
    enemy.Health = -20;
    // The move comes before the vertical speed is cleared, so Y still gains 3 once, from 300 to
    // 303, and then stays.
    tick();
    EXPECT_EQ(enemy.X, 593);
    EXPECT_EQ(enemy.Y, 303);
    EXPECT_EQ(enemy.SpeedY, 0);
    tick();
    EXPECT_EQ(enemy.X, 586);
    EXPECT_EQ(enemy.Y, 303);
    EXPECT_EQ(explosionImageAt(backBuffer(), 586, 303), 2);
}

// Outside the draw window an explosion lies wholly off the back buffer, yet
// it runs on as anywhere else.
TEST_F(ExplosionTest, ExplosionsOutsideTheDrawWindowRunToo)
{
    const TEnemy& left = addEnemy(TEnemy { .X = -101, .Y = 300, .Health = 0 });
    const TEnemy& right = addEnemy(TEnemy { .X = 1301, .Y = 300, .Health = -5 });
    for (int t = 0; t < 3; ++t)
        tick();
    for (const TEnemy* enemy : { &left, &right }) {
        EXPECT_EQ(enemy->Alive, 0);
        EXPECT_EQ(enemy->BlastDelay, 0);
        EXPECT_EQ(enemy->BlastFrame, 1);
    }
}

TEST_F(ExplosionTest, AStrayNegativeDelayShowsNothing)
{
    TEnemy& enemy = addEnemy(TEnemy { .X = 600, .Y = 300, .Health = 0 });
    // The countdown acts on delays 0 and 1; any step from -2 would show up in the two fields
    // checked below.
    enemy.BlastDelay = -2;
    tick();
    EXPECT_EQ(enemy.BlastDelay, -2);
    EXPECT_EQ(enemy.BlastFrame, 2);
    EXPECT_EQ(explosionImageAt(backBuffer(), 600, 300), NoImage);
}

TEST_F(ExplosionTest, TheShipsLossDrawsOnTheBackBufferAndStopsTheTick)
{
    Player.X = 600;
    Player.Y = 500;
    Player.Health = 0;
    // Switched on here so that finding it off afterwards proves the tick stopped it.
    Form1->SpaceTimer.setEnabled(true);

    tick();

    EXPECT_FALSE(Form1->SpaceTimer.enabled());
    EXPECT_TRUE(showsFrame(backBuffer(), Form1->BamList, 2, 600, 500));
    EXPECT_TRUE(showsFrame(backBuffer(), Form1->MessageList, 1, 350, 300));
    EXPECT_TRUE(showsFrame(window(), Form1->MessageList, 1, 350, 300)) << "and so in the presented frame";
}

TEST_F(ExplosionTest, RammingLosesTheShipAtTheNextTick)
{
    Player.X = 800;
    Player.Y = 500;
    addEnemy(TEnemy { .X = 800, .Y = 500, .Health = 100 });
    Form1->SpaceTimer.setEnabled(true);

    // Health is checked for the loss before ramming takes it away, so this tick ends with health 0
    // and the timer still running; the next tick finds the 0.
    tick();
    EXPECT_EQ(Player.Health, 0);
    EXPECT_TRUE(Form1->SpaceTimer.enabled());
    EXPECT_EQ(Player.BarRed, 0);
    EXPECT_EQ(Player.BarGreen, 255);
    EXPECT_FALSE(showsFrame(backBuffer(), Form1->MessageList, 1, 350, 300));

    tick();
    EXPECT_FALSE(Form1->SpaceTimer.enabled());
    EXPECT_TRUE(showsFrame(backBuffer(), Form1->MessageList, 1, 350, 300));
}

TEST_F(ExplosionTest, EveryTickWithNoHealthLeftShowsTheLossAgain)
{
    Player.Health = -30;
    tick();
    Form1->SpaceTimer.setEnabled(true);
    tick();
    EXPECT_FALSE(Form1->SpaceTimer.enabled());
    EXPECT_TRUE(showsFrame(backBuffer(), Form1->MessageList, 1, 350, 300));
}

} // namespace
