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

// Twelve columns of tiles: from ScrollX to ScrollX + 1199, and the back
// buffer right of them keeps what was there.
TEST_F(ScrollTest, TheBackgroundCoversTwelveColumnsOnly)
{
    const platform::Pixel marker = platform::rgb(1, 2, 3);
    for (const std::int32_t scrollBefore : { -80, 0, -40 }) {
        ScrollX = scrollBefore;
        BackBuffer->canvas().fillRect({ 0, 0, 1300, 800 }, marker);
        Player.Y = 5000;
        tick();
        const int tilesEnd = ScrollX + 1200;
        SCOPED_TRACE(ScrollX);
        for (int y = 0; y < 700; ++y) {
            for (int x = 0; x < tilesEnd; ++x)
                ASSERT_EQ(backBuffer().pixel(x, y), backgroundPixel(Form1->ImageList1, ScrollX, x, y)) << x << ", " << y;
            for (int x = tilesEnd; x < 1300; ++x)
                ASSERT_EQ(backBuffer().pixel(x, y), marker) << x << ", " << y;
        }
    }
}

TEST_F(ScrollTest, ColumnsRightOfTheTilesKeepWhatWasLastDrawnThere)
{
    const platform::Pixel marker = platform::rgb(1, 2, 3);
    BackBuffer->canvas().fillRect({ 0, 0, 1300, 800 }, marker);
    TEnemy& enemy = addEnemy(TEnemy { .X = 1220, .Y = 100, .Health = 100, .Frame = 5 });
    tick();
    ASSERT_TRUE(showsFrame(backBuffer(), Form1->TIEList, 5, 1220, 100));

    enemy.X = 5000;
    ticks(5);
    EXPECT_TRUE(showsFrame(backBuffer(), Form1->TIEList, 5, 1220, 100)) << "the enemy's old picture stays";
    EXPECT_EQ(backBuffer().pixel(1299, 150), marker);
}

} // namespace
