/*
 * Checks the background's scrolling: how each tick steps ScrollX and how the window then shows the
 * tiles. A tick takes 20 off ScrollX and sets it to 0 once it reaches -100 or less, so the pattern
 * repeats every five ticks. The drawing tests compare the window with the colour that
 * backgroundPixel works out from the ScrollX the tick left behind.
 */
#include "Pixels.h"
#include "WorldFixture.h"

#include <limits>

namespace {

using ScrollTest = WorldFixture;

TEST_F(ScrollTest, StepsTwentyLeftAndWrapsAtMinus100)
{
    struct Case {
        std::int32_t before;
        std::int32_t after;
    };
    // The limit includes -100: -80 goes to -100 and becomes 0, while -79 stops at -99. In the last
    // case the subtraction wraps round in 32 bits: 15 below the minimum is the maximum less 14,
    // which is positive and so is not reset.
    const Case cases[] = {
        { 0, -20 },
        { -20, -40 },
        { -60, -80 },
        { -80, 0 },
        { -79, -99 },
        { -81, 0 },
        { 50, 30 },
        { std::numeric_limits<std::int32_t>::min() + 5, std::numeric_limits<std::int32_t>::max() - 14 },
    };
    for (const Case& c : cases) {
        ScrollX = c.before;
        tick();
        EXPECT_EQ(ScrollX, c.after) << c.before;
    }
}

TEST_F(ScrollTest, TheTileOffsetsRepeatEveryFiveTicks)
{
    std::vector<std::int32_t> offsets;
    for (int t = 0; t < 6; ++t) {
        tick();
        offsets.push_back(ScrollX);
    }
    EXPECT_EQ(offsets, (std::vector<std::int32_t> { -20, -40, -60, -80, 0, -20 }));
}

// Every scroll position, the wrap included, from a back buffer and window
// painted over with a marker: the shown frame is the tiled background across
// its whole width, the last hundred columns (black sky, grey stars) too.
TEST_F(ScrollTest, TheBackgroundCoversTheWholeWidthAtEveryScrollStep)
{
    const platform::Pixel marker = platform::rgb(1, 2, 3);
    const platform::Pixel sky = platform::rgb(0, 0, 0);
    const platform::Pixel star = platform::rgb(135, 135, 135);
    // Puts the ship far below the 700 rows compared, so that they hold background alone.
    Player.Y = 5000;
    for (int step = 0; step < 6; ++step) {
        // The marker is neither of the background's two colours tested below, so a strip left
        // unpainted by the tick cannot pass for sky or star.
        BackBuffer->canvas().fillRect({ 0, 0, 1300, 800 }, marker);
        window().canvas().fillRect({ 0, 0, 1300, 800 }, marker);
        tick();
        SCOPED_TRACE(ScrollX);
        // Gathered over the whole strip, since any single pixel is just one of the two colours.
        bool skyInStrip = false;
        bool starInStrip = false;
        for (int y = 0; y < 700; ++y) {
            for (int x = 0; x < 1300; ++x)
                ASSERT_EQ(window().pixel(x, y), backgroundPixel(Form1->ImageList1, ScrollX, x, y)) << x << ", " << y;
            for (int x = 1200; x < 1300; ++x) {
                skyInStrip = skyInStrip || window().pixel(x, y) == sky;
                starInStrip = starInStrip || window().pixel(x, y) == star;
            }
        }
        EXPECT_TRUE(skyInStrip);
        EXPECT_TRUE(starInStrip);
    }
}

TEST_F(ScrollTest, NothingThatPassedTheRightEdgeStaysBehind)
{
    TEnemy& enemy = addEnemy(TEnemy { .X = 1220, .Y = 100, .Health = 100, .Frame = 5 });
    tick();
    // Without this the later check could pass merely because the enemy was never drawn.
    ASSERT_TRUE(showsFrame(window(), Form1->TIEList, 5, 1220, 100));

    enemy.X = 5000;
    tick();
    EXPECT_FALSE(showsFrame(window(), Form1->TIEList, 5, 1220, 100));
    // A single differing pixel is enough to make showsFrame false, so this row through the enemy's
    // old place is compared in full to find partial remains.
    for (int x = 1200; x < 1300; ++x)
        ASSERT_EQ(window().pixel(x, 150), backgroundPixel(Form1->ImageList1, ScrollX, x, 150)) << x;
}

} // namespace
