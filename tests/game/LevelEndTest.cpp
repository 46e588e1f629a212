/*
 * Checks when a level ends and what is then shown. A tick draws the frame on the back buffer,
 * copies it to the window and then looks at the last enemy: once that is left of -100, the timer
 * stops, Level goes up and a message picture is drawn straight on the window. The loss of the ship
 * is different, as its message goes on the back buffer and reaches the window with the copy. Most
 * tests switch the timer on first, so that its state afterwards tells whether the tick stopped it.
 */
#include "Pixels.h"
#include "WorldFixture.h"

#include <ostream>

#include <limits>
#include <memory>

namespace {

using LevelEndTest = WorldFixture;

// The window shows the back buffer, apart from the message picture's drawn
// pixels at (350, 300).
bool windowShowsFrameUnderMessage(const platform::Bitmap& window, const platform::Bitmap& frame, int message)
{
    const platform::MaskedPicture& picture = Form1->MessageList.frame(message);
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 1300; ++x) {
            const int px = x - 350;
            const int py = y - 300;
            // The bounds have to be tested before the mask is read, as px and py are negative left
            // of and above the picture.
            const bool underPicture = px >= 0 && px < picture.width && py >= 0 && py < picture.height
                && picture.opaque[static_cast<std::size_t>(py) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(px)] != 0;
            if (!underPicture && window.pixel(x, y) != frame.pixel(x, y))
                return false;
        }
    return true;
}

TEST_F(LevelEndTest, EndsWhenTheLastEnemyPassesMinus100)
{
    struct Case {
        std::int32_t lastXAfterMove;
        bool ends;
    };
    // The limit itself does not count: -100 goes on, -101 ends.
    for (const Case c : { Case { -100, false }, Case { -101, true }, Case { -5000, true }, Case { 300, false } }) {
        // Enemy list, level and timer are set anew in each round, because a round that ends the
        // level changes the last two.
        EnemyCount = 0;
        Level = 3;
        Form1->SpaceTimer.setEnabled(true);
        addEnemy(TEnemy { .X = c.lastXAfterMove + 4, .Y = 700, .Health = 100, .SpeedX = -4 });
        tick();
        EXPECT_EQ(Form1->SpaceTimer.enabled(), !c.ends) << c.lastXAfterMove;
        EXPECT_EQ(Level, c.ends ? 4 : 3) << c.lastXAfterMove;
    }
}

TEST_F(LevelEndTest, OnlyTheLastEnemyOfTheFileCounts)
{
    Form1->SpaceTimer.setEnabled(true);
    addEnemy(TEnemy { .X = -3000, .Y = 100, .Health = 100, .SpeedX = -5 });
    TEnemy& last = addEnemy(TEnemy { .X = 1500, .Y = 100, .Health = 100, .SpeedX = -5 });
    addEnemy(TEnemy { .X = -3000, .Y = 100, .Health = 100 });
    // Takes the third enemy out again while its slot stays filled, so a look past the count would
    // end the level.
    EnemyCount = 2;

    tick();
    EXPECT_TRUE(Form1->SpaceTimer.enabled()) << "earlier enemies and slots above the count play no part";
    EXPECT_EQ(Level, 1);

    // The move of -5 brings it to -101, and health 0 destroys it in the same tick.
    last.X = -96;
    last.Health = 0;
    tick();
    EXPECT_FALSE(Form1->SpaceTimer.enabled()) << "a destroyed last enemy still ends the level";
    EXPECT_EQ(Level, 2);
}

TEST_F(LevelEndTest, ALastEnemyFlyingRightNeverEndsTheLevel)
{
    Form1->SpaceTimer.setEnabled(true);
    // With speed 0 it stays at -100, the last place that does not end the level.
    addEnemy(TEnemy { .X = -100, .Y = 100, .Health = 100, .SpeedX = 0 });
    ticks(5);
    EXPECT_TRUE(Form1->SpaceTimer.enabled());
    EXPECT_EQ(Level, 1);
}

// Message 0 appears while the raised level is still within levelCount, message 2 once it is past
// it: 9 of 10 becomes 10 and shows 0, 10 of 10 becomes 11 and shows 2.
struct PictureCase {
    std::int32_t level;
    std::int32_t levelCount;
    int message;
};

std::ostream& operator<<(std::ostream& out, const PictureCase& c)
{
    return out << "level " << c.level << " of " << c.levelCount;
}

class LevelEndPictureTest : public WorldFixture, public ::testing::WithParamInterface<PictureCase> { };

TEST_P(LevelEndPictureTest, IsDrawnOnTheWindowOnly)
{
    const PictureCase& c = GetParam();
    Level = c.level;
    LevelCount = c.levelCount;
    addEnemy(TEnemy { .X = -200, .Y = 100, .Health = 100 });

    tick();

    EXPECT_EQ(Level, c.level + 1);
    EXPECT_TRUE(showsFrame(window(), Form1->MessageList, c.message, 350, 300));
    // The next frame is drawn over the back buffer, not the window, so the message must not get
    // into it.
    EXPECT_FALSE(showsFrame(backBuffer(), Form1->MessageList, c.message, 350, 300));
    EXPECT_TRUE(windowShowsFrameUnderMessage(window(), backBuffer(), c.message));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelEndPictureTest,
    ::testing::Values(PictureCase { 1, 10, 0 }, PictureCase { 9, 10, 0 }, PictureCase { 10, 10, 2 },
        PictureCase { 12, 10, 2 }, PictureCase { 0, 0, 2 }, PictureCase { -5, -5, 2 }));

TEST_F(LevelEndTest, ShipLossAndLevelEndInTheSameTick)
{
    Form1->SpaceTimer.setEnabled(true);
    Player.Health = 0;
    // Away from the start place, with the explosion at (800, 500) and the messages at (350, 300).
    Player.X = 800;
    Player.Y = 500;
    addEnemy(TEnemy { .X = -200, .Y = 100, .Health = 100 });

    tick();

    EXPECT_FALSE(Form1->SpaceTimer.enabled());
    EXPECT_EQ(Level, 2);
    EXPECT_TRUE(showsFrame(backBuffer(), Form1->MessageList, 1, 350, 300)) << "mission failed in the frame";
    EXPECT_TRUE(showsFrame(window(), Form1->MessageList, 0, 350, 300)) << "level done over it on the window";
    EXPECT_TRUE(windowShowsFrameUnderMessage(window(), backBuffer(), 0));
}

TEST_F(LevelEndTest, EachTickAfterTheEndRaisesTheLevelAgain)
{
    addEnemy(TEnemy { .X = -200, .Y = 100, .Health = 100 });
    for (int expected = 2; expected <= 4; ++expected) {
        // Only the stopped timer keeps a finished level from being counted again; the enemy is
        // still past the limit, so each further tick raises Level by one.
        Form1->SpaceTimer.setEnabled(true);
        tick();
        EXPECT_EQ(Level, expected);
        EXPECT_FALSE(Form1->SpaceTimer.enabled());
    }
}

TEST_F(LevelEndTest, WithNoLevelLoadedTheTickRunsAndNeverEnds)
{
    // Besides counts of zero and below, 101 is taken as no level loaded too.
    for (const std::int32_t count : { 0, -1, 101, std::numeric_limits<std::int32_t>::min() }) {
        EnemyCount = count;
        Form1->SpaceTimer.setEnabled(true);
        // Every slot holds an enemy far past the limit, so reading a last enemy from any of them
        // would end the level.
        for (TEnemy& enemy : Enemies)
            enemy = TEnemy { .X = -5000, .Y = 100, .Health = 100, .Alive = 1, .SpeedX = -1 };
        const std::int32_t scroll = ScrollX;
        tick();
        // The background still scrolls, which proves that the tick ran and did not just return
        // early.
        EXPECT_NE(ScrollX, scroll) << count;
        EXPECT_TRUE(Form1->SpaceTimer.enabled()) << count;
        EXPECT_EQ(Level, 1) << count;
    }
}

TEST_F(LevelEndTest, PresentCopiesTheWholeBackBufferToTheWindow)
{
    addEnemy(TEnemy { .X = 600, .Y = 300, .Health = 100, .Frame = 5 });
    Shots[1] = TShoot { .X = 1250, .Y = 320, .SpeedX = 0, .Frame = 0, .Damage = 50, .Active = 1 };
    BackBuffer->canvas().fillRect({ 1200, 0, 1300, 800 }, platform::rgb(1, 2, 3));
    // A colour of its own shows which window pixels the copy leaves alone: those from x 1300 and
    // from y 800 on.
    window().canvas().fillRect({ 0, 0, window().width(), window().height() }, platform::rgb(7, 7, 7));

    tick();

    EXPECT_TRUE(sameArea(window(), backBuffer(), 0, 0, 1300, 800));
    EXPECT_EQ(window().pixel(1300, 0), platform::rgb(7, 7, 7));
    EXPECT_EQ(window().pixel(0, 800), platform::rgb(7, 7, 7));
}

// A frame shown on the window may stay recorded on the back buffer, in terms
// of its form's pictures, until something reads it: a form that goes draws it first.
TEST_F(LevelEndTest, TheBackBufferKeepsTheLastFrameWhenItsFormGoes)
{
    addEnemy(TEnemy { .X = 600, .Y = 300, .Health = 0, .Frame = 5 });
    TForm1* const fixtureForm = Form1;
    // The tick draws through the global Form1, so the second form has to take its place before the
    // call.
    auto form = std::make_unique<TForm1>();
    Form1 = form.get();
    form->SpaceTimerTimer();
    const platform::Rect all { 0, 0, 1300, 800 };
    platform::Bitmap shown(1300, 800);
    // The picture must be saved while the form lives, since its canvas goes with it.
    shown.canvas().copyRect(all, form->canvas(), all);
    form.reset();
    // Form1 points at a destroyed form after the reset, so it is put back before anything else can
    // use it.
    Form1 = fixtureForm;
    EXPECT_TRUE(sameArea(backBuffer(), shown, 0, 0, 1300, 800));
}

} // namespace
