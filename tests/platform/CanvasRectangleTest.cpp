/*
 * Checks the filled and outlined rectangle of a canvas: which pixels take the brush colour, which
 * the black outline, and which area is reported as changed. The parameterised cases compare a
 * small bitmap with a model that decides each pixel on its own, for corners inside, across and far
 * beyond the edges. The remaining tests probe the borders of one large bar, the clipped reports,
 * and the white content of new and resized bitmaps.
 */
#include "PixelCheck.h"

#include "platform/drawing/Bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

using namespace platform;

namespace {

constexpr Pixel Fill = rgb(10, 200, 30);

struct RectangleCase {
    const char* name;
    std::int32_t x1, y1, x2, y2;
};

// What a 12 x 9 white bitmap holds after the rectangle: 64-bit arithmetic, so
// the model itself cannot overflow on the extreme cases.
Pixel expectedPixel(const RectangleCase& c, int x, int y)
{
    // The corners may come in either order: columns 9 and 2 mean the same as 2 and 9.
    const std::int64_t left = std::min(c.x1, c.x2), right = std::max(c.x1, c.x2);
    const std::int64_t top = std::min(c.y1, c.y2), bottom = std::max(c.y1, c.y2);
    if (x < left || x >= right || y < top || y >= bottom)
        return clWhite;
    // The outline lies within the area, so its last column is right - 1. Clipping cuts it off and
    // does not move it to the bitmap's edge: ClippedTopLeft shows black in column 4 and row 3, but
    // none along column 0 or row 0.
    if (x == left || x == right - 1 || y == top || y == bottom - 1)
        return clBlack;
    return Fill;
}

class RectangleCases : public ::testing::TestWithParam<RectangleCase> { };

TEST_P(RectangleCases, FillsInsideAndOutlinesInBlack)
{
    const RectangleCase& c = GetParam();
    Bitmap bitmap(12, 9);
    bitmap.canvas().brush.color = Fill;
    bitmap.canvas().rectangle(c.x1, c.y1, c.x2, c.y2);
    EXPECT_TRUE(pixelsMatch(bitmap, [&](int x, int y) { return expectedPixel(c, x, y); }));
}

// Areas one or two pixels wide are all outline, with no room for the fill. OutlineJustOffEveryEdge
// is the opposite: its lines fall on columns -1 and 12 and rows -1 and 9, so the whole 12 x 9
// bitmap shows the fill.
INSTANTIATE_TEST_SUITE_P(Canvas, RectangleCases,
    ::testing::Values(RectangleCase { "Inside", 2, 1, 9, 6 },
        RectangleCase { "SwappedCorners", 9, 6, 2, 1 },
        RectangleCase { "SwappedColumnsOnly", 9, 1, 2, 6 },
        RectangleCase { "OnePixelWide", 4, 2, 5, 7 },
        RectangleCase { "TwoByTwo", 4, 2, 6, 4 },
        RectangleCase { "EmptyWidth", 4, 2, 4, 7 },
        RectangleCase { "EmptyHeight", 1, 3, 8, 3 },
        RectangleCase { "ClippedTopLeft", -3, -2, 5, 4 },
        RectangleCase { "ClippedBottomRight", 7, 5, 30, 20 },
        RectangleCase { "OutlineJustOffEveryEdge", -1, -1, 13, 10 },
        RectangleCase { "OutlineOnLastColumnAndRow", 3, 3, 12, 9 },
        RectangleCase { "WholeIntRange", INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX },
        RectangleCase { "FromMostNegative", INT32_MIN, 2, 6, 7 },
        RectangleCase { "ToMostPositive", 5, INT32_MIN, INT32_MAX, 4 },
        RectangleCase { "SwappedExtremes", INT32_MAX, INT32_MAX, INT32_MIN, 3 },
        RectangleCase { "FarRight", INT32_MAX - 1, 0, INT32_MAX, 9 },
        RectangleCase { "FarLeft", INT32_MIN, 0, INT32_MIN + 5, 9 },
        RectangleCase { "EndsAtZero", -5, -5, 0, 0 },
        RectangleCase { "StartsAtEdge", 12, 9, 20, 20 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasRectangle, HealthBarExtents)
{
    // The health bar at full health on the game's back buffer: columns 24..1023, rows 748..767.
    Bitmap bitmap(1300, 800);
    bitmap.canvas().brush.color = rgb(0, 255, 0);
    bitmap.canvas().rectangle(24, 748, 1024, 768);
    // Row 757 crosses the bar between its horizontal edges, and column 500 further down between
    // its vertical ones, so each probe meets one pair of edges.
    EXPECT_EQ(bitmap.pixel(23, 757), clWhite);
    EXPECT_EQ(bitmap.pixel(24, 757), clBlack);
    EXPECT_EQ(bitmap.pixel(25, 757), rgb(0, 255, 0));
    EXPECT_EQ(bitmap.pixel(1022, 757), rgb(0, 255, 0));
    EXPECT_EQ(bitmap.pixel(1023, 757), clBlack);
    EXPECT_EQ(bitmap.pixel(1024, 757), clWhite);
    EXPECT_EQ(bitmap.pixel(500, 747), clWhite);
    EXPECT_EQ(bitmap.pixel(500, 748), clBlack);
    EXPECT_EQ(bitmap.pixel(500, 767), clBlack);
    EXPECT_EQ(bitmap.pixel(500, 768), clWhite);
}

TEST(CanvasRectangle, ReportsTheClippedArea)
{
    Bitmap bitmap(12, 9);
    std::vector<Rect> reported;
    bitmap.canvas().changed = [&](const Rect& r) { reported.push_back(r); };

    // Clipped to the 12 x 9 bitmap, this leaves columns 0 to 4 and rows 3 to 8.
    bitmap.canvas().rectangle(INT32_MIN, 3, 5, INT32_MAX);
    // An empty rectangle and one past the right edge touch no pixel and must not be reported.
    bitmap.canvas().rectangle(4, 4, 4, 8);
    bitmap.canvas().rectangle(20, 0, 30, 5);
    // Swapped corners are reported in sorted order.
    bitmap.canvas().rectangle(8, 7, 2, 1);

    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0], (Rect { 0, 3, 5, 9 }));
    EXPECT_EQ(reported[1], (Rect { 2, 1, 8, 7 }));
}

TEST(Bitmap, IsWhiteWhenNewAndAfterANewSize)
{
    Bitmap bitmap(5, 4);
    EXPECT_TRUE(pixelsMatch(bitmap, [](int, int) { return clWhite; }));
    bitmap.canvas().fillRect({ 0, 0, 5, 4 }, clBlack);
    // A new size drops the old content, even where the old and new areas overlap.
    bitmap.setSize(7, 3);
    EXPECT_EQ(bitmap.width(), 7);
    EXPECT_EQ(bitmap.height(), 3);
    EXPECT_TRUE(pixelsMatch(bitmap, [](int, int) { return clWhite; }));

    Bitmap empty;
    EXPECT_EQ(empty.width(), 0);
    empty.canvas().rectangle(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    // A negative width counts as zero.
    bitmap.setSize(-4, 3);
    EXPECT_EQ(bitmap.width(), 0);
}

} // namespace
