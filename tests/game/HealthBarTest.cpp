/*
 * Checks the ship's health bar and torpedo gauge through the pixels a tick leaves on the back
 * buffer. Colour and length are separate: an enemy shot's hit picks BarRed and BarGreen from the
 * health that remains, while the length is worked out from Player.Health at drawing. Other changes
 * of health, by ramming or by a test, therefore alter the length but leave the stored colour. The
 * helpers below compare whole outlines, or the lack of any bar, against the scrolled background.
 */
#include "Pixels.h"
#include "WorldFixture.h"

#include <ostream>

#include <limits>

namespace {

using HealthBarTest = WorldFixture;

// A row inside the box, which spans rows 748 to 767, so it crosses the fill and both side
// outlines.
constexpr int BarRow = 758;

// An enemy shot that meets the ship at (30, 200) in the next tick.
void shootShip(int slot, std::int32_t damage)
{
    // After its move of -10 the shot is at x 30, level with the ship's left edge and 30 below its
    // top, inside the hit window. Use different slots for several hits in one tick.
    EnemyShots[slot] = TShoot { .X = 40, .Y = 230, .SpeedX = -10, .Frame = 1, .Damage = damage, .Active = 1 };
}

// The colour follows bands of the remaining health: 75 to 100 gives 127/255, 50 to 74 gives
// 255/255, 25 to 49 gives 255/127 and 0 to 24 gives 255/0. Outside 0 to 100 no band applies and
// the old colour stays.
struct ColourCase {
    std::int32_t healthAfter;
    std::int32_t red;
    std::int32_t green;
};

std::ostream& operator<<(std::ostream& out, const ColourCase& c)
{
    return out << "health after " << c.healthAfter;
}

class BarColourTest : public WorldFixture, public ::testing::WithParamInterface<ColourCase> { };

TEST_P(BarColourTest, FollowsHealthAfterTheHit)
{
    const ColourCase& c = GetParam();
    // Values that no band produces, so a colour left untouched can be told from one chosen again.
    Player.BarRed = 11;
    Player.BarGreen = 22;
    // The damage is whatever leads from 100 to the wanted health; for 101 it is -1, a hit that
    // heals.
    shootShip(1, 100 - c.healthAfter);
    tick();
    EXPECT_EQ(Player.Health, c.healthAfter);
    EXPECT_EQ(Player.BarRed, c.red);
    EXPECT_EQ(Player.BarGreen, c.green);
    EXPECT_EQ(Player.BarBlue, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, BarColourTest,
    ::testing::Values(ColourCase { 100, 127, 255 }, ColourCase { 75, 127, 255 }, ColourCase { 74, 255, 255 },
        ColourCase { 50, 255, 255 }, ColourCase { 49, 255, 127 }, ColourCase { 25, 255, 127 },
        ColourCase { 24, 255, 0 }, ColourCase { 0, 255, 0 }, ColourCase { -1, 11, 22 },
        ColourCase { -5, 11, 22 }, ColourCase { 101, 11, 22 }));

TEST_F(HealthBarTest, TwoHitsInOneTickBothCountAndEachChoosesTheColour)
{
    // The first hit leaves 60, which picks 255/255; the second leaves -1, which is outside the
    // bands.
    shootShip(1, 40);
    shootShip(2, 61);
    tick();
    EXPECT_EQ(Player.Health, -1);
    EXPECT_EQ(Player.BarRed, 255) << "chosen after the first hit, at 60, and kept by the second";
    EXPECT_EQ(Player.BarGreen, 255);
}

TEST_F(HealthBarTest, RammingLeavesTheColour)
{
    Player.X = 800;
    Player.Y = 500;
    Player.BarRed = 127;
    addEnemy(TEnemy { .X = 800, .Y = 500, .Health = 100 });
    tick();
    EXPECT_EQ(Player.Health, 0);
    EXPECT_EQ(Player.BarRed, 127);
    EXPECT_EQ(Player.BarGreen, 255);
}

// The bar's filled box and black outline at row 758, ending at `right`.
void expectBar(const platform::Bitmap& bitmap, std::int32_t right, platform::Pixel fill)
{
    // Right is exclusive: the outline stands at x 24 and right - 1, the fill between them. At
    // health 60 the right edge is 1024 - 40 * 10 = 624, so the fill runs from 25 to 622.
    EXPECT_EQ(bitmap.pixel(24, BarRow), platform::clBlack);
    EXPECT_EQ(bitmap.pixel(25, BarRow), fill);
    EXPECT_EQ(bitmap.pixel(right - 2, BarRow), fill);
    EXPECT_EQ(bitmap.pixel(right - 1, BarRow), platform::clBlack);
    EXPECT_NE(bitmap.pixel(right, BarRow), fill);
    for (int x = 24; x < right; ++x) {
        EXPECT_EQ(bitmap.pixel(x, 748), platform::clBlack) << x;
        EXPECT_EQ(bitmap.pixel(x, 767), platform::clBlack) << x;
        EXPECT_NE(bitmap.pixel(x, 747), fill) << x;
        EXPECT_NE(bitmap.pixel(x, 768), fill) << x;
    }
}

TEST_F(HealthBarTest, BarLengthIsTenPixelsPerHitPoint)
{
    struct Case {
        std::int32_t health;
        std::int32_t right;
    };
    for (const Case c : { Case { 100, 1024 }, Case { 60, 624 }, Case { 1, 34 }, Case { 107, 1094 } }) {
        Player.Health = c.health;
        Player.BarRed = 255;
        Player.BarGreen = 127;
        Player.BarBlue = 0;
        tick();
        SCOPED_TRACE(c.health);
        expectBar(backBuffer(), c.right, platform::rgb(255, 127, 0));
    }
}

TEST_F(HealthBarTest, ColourComponentsKeepTheirLowEightBits)
{
    // 266 keeps 10, -1 keeps 255 and 542 keeps 30.
    Player.BarRed = 256 + 10;
    Player.BarGreen = -1;
    Player.BarBlue = 512 + 30;
    tick();
    expectBar(backBuffer(), 1024, platform::rgb(10, 255, 30));
}

// True when rows 748..767 from x 0 to 1100 show the background alone.
bool noBarDrawn()
{
    // 1100 columns reach past the longest bar drawn in these tests, which ends at 1094 for health
    // 107.
    for (int y = 748; y < 768; ++y)
        for (int x = 0; x < 1100; ++x)
            if (BackBuffer->pixel(x, y) != backgroundPixel(Form1->ImageList1, ScrollX, x, y))
                return false;
    return true;
}

TEST_F(HealthBarTest, NoBarBelowZeroAndNoLengthAtZero)
{
    for (const std::int32_t health : { 0, -1, -400 }) {
        Player.Health = health;
        tick();
        EXPECT_TRUE(noBarDrawn()) << health;
    }
    // Shows that noBarDrawn() can fail, as otherwise the checks above would prove nothing.
    Player.Health = 1;
    tick();
    EXPECT_FALSE(noBarDrawn());
}

TEST_F(HealthBarTest, HugeHealthWrapsTheRightEdgeWithoutHarm)
{
    // 100 - Health is -2147483536; times 10 it wraps to 1120, so the right
    // edge is 1024 - 1120 = -96 and the box lies left of x 24.
    Player.Health = 2147483636;
    tick();
    EXPECT_EQ(backBuffer().pixel(10, BarRow), platform::rgb(0, 255, 0));
    EXPECT_EQ(backBuffer().pixel(23, BarRow), platform::clBlack);
    EXPECT_EQ(backBuffer().pixel(30, BarRow), backgroundPixel(Form1->ImageList1, ScrollX, 30, BarRow));

    // No picture is expected here; the tick only has to get through the arithmetic. 214748354
    // gives a right edge of 2147483564, which still fits in 32 bits, while 214748375 would give
    // 2147483774 and passes the end of the range.
    for (const std::int32_t health : { std::numeric_limits<std::int32_t>::max(), 214748375, 214748354 }) {
        Player.Health = health;
        tick();
    }
}

TEST_F(HealthBarTest, TheGaugeShowsOneCellPerTorpedo)
{
    const platform::Pixel blue = platform::rgb(0, 0, 255);
    for (const std::uint8_t torpedoes : { 6, 3, 1, 0 }) {
        Player.Torpedoes = torpedoes;
        tick();
        SCOPED_TRACE(static_cast<int>(torpedoes));
        // A ship starts with six torpedoes, so cell 7 stays empty in every round and guards
        // against one cell too many.
        for (int i = 1; i <= 7; ++i) {
            // Cells are 75 wide and start at x 275: outline at left and left + 74, fill between,
            // rows 700 to 729.
            const int left = 200 + 75 * i;
            const bool shown = i <= torpedoes;
            EXPECT_EQ(backBuffer().pixel(left + 37, 715) == blue, shown) << "cell " << i;
            if (!shown)
                continue;
            EXPECT_EQ(backBuffer().pixel(left, 715), platform::clBlack);
            EXPECT_EQ(backBuffer().pixel(left + 1, 715), blue);
            EXPECT_EQ(backBuffer().pixel(left + 73, 715), blue);
            EXPECT_EQ(backBuffer().pixel(left + 74, 715), platform::clBlack);
            EXPECT_EQ(backBuffer().pixel(left + 37, 700), platform::clBlack);
            EXPECT_EQ(backBuffer().pixel(left + 37, 729), platform::clBlack);
            EXPECT_NE(backBuffer().pixel(left + 37, 730), blue);
        }
    }
}

TEST_F(HealthBarTest, AnEmptyGaugeLeavesTheBrushAlone)
{
    Player.Torpedoes = 0;
    // Health below 0 suppresses the bar too, so neither the bar nor a cell has cause to change the
    // brush.
    Player.Health = -1;
    BackBuffer->canvas().brush.color = platform::rgb(9, 8, 7);
    tick();
    EXPECT_EQ(BackBuffer->canvas().brush.color, platform::rgb(9, 8, 7));
}

TEST_F(HealthBarTest, ManyTorpedoesRunOffTheRightEdge)
{
    Player.Torpedoes = 255;
    tick();
    // Cell 14 spans x 1250 to 1324 and is cut at the bitmap's width of 1300; the cells after it
    // lie wholly outside.
    EXPECT_EQ(backBuffer().pixel(1290, 715), platform::rgb(0, 0, 255));
}

} // namespace
