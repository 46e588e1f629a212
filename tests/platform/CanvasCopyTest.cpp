/*
 * Checks copying, scaling, drawing and filling on bitmap canvases against the result worked out
 * for each pixel. Sources are painted with a pattern that encodes the coordinates, so a pixel
 * taken from the wrong place differs in colour. Targets start white, so white also means
 * untouched. Rectangles hold their left and top edges but not their right and bottom ones, and
 * corners near the int32 limits test the clipping arithmetic.
 */
#include "PixelCheck.h"

#include "platform/drawing/Bitmap.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

using namespace platform;

namespace {

// Every pixel of the pattern tells where it came from.
Pixel patternAt(int x, int y) { return rgb(x, y, 99); }

void paintPattern(Bitmap& bitmap)
{
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            bitmap.setPixel(x, y, patternAt(x, y));
}

struct CopyCase {
    const char* name;
    Rect to;
    Rect from;
};

class CopyRectCases : public ::testing::TestWithParam<CopyCase> { };

TEST_P(CopyRectCases, CopiesWhatBothSurfacesHoldAndNothingElse)
{
    const CopyCase& c = GetParam();
    Bitmap source(9, 7);
    paintPattern(source);
    Bitmap target(10, 8);
    target.canvas().copyRect(c.to, source.canvas(), c.from);

    EXPECT_TRUE(pixelsMatch(target, [&](int x, int y) {
        if (x < c.to.left || x >= c.to.right || y < c.to.top || y >= c.to.bottom)
            return clWhite;
        // Worked out in 64 bits, so that no int32 corners can overflow the model. In HugeBoth, x =
        // 5 gives 5 + 3 - 4 = 4.
        const std::int64_t sx = std::int64_t { x } - c.to.left + c.from.left;
        const std::int64_t sy = std::int64_t { y } - c.to.top + c.from.top;
        // Where the source has no pixel the target keeps its own. In PastSourceEdges, column 4
        // would come from source column 9 of a bitmap 9 wide, so it stays white.
        if (sx < 0 || sx >= source.width() || sy < 0 || sy >= source.height())
            return clWhite;
        return patternAt(static_cast<int>(sx), static_cast<int>(sy));
    }));
}

// The two rectangles of each case have equal sizes, so nothing is scaled. In HugeBoth that common
// width is INT32_MAX + 3, more than an int32 can hold.
INSTANTIATE_TEST_SUITE_P(Canvas, CopyRectCases,
    ::testing::Values(CopyCase { "WholeSource", { 0, 0, 9, 7 }, { 0, 0, 9, 7 } },
        CopyCase { "Shifted", { 3, 2, 7, 5 }, { 1, 1, 5, 4 } },
        CopyCase { "PastTargetEdges", { 6, 5, 14, 11 }, { 0, 0, 8, 6 } },
        CopyCase { "BeforeTargetEdges", { -4, -3, 3, 2 }, { 0, 0, 7, 5 } },
        CopyCase { "PastSourceEdges", { 0, 0, 6, 5 }, { 5, 4, 11, 9 } },
        CopyCase { "BeforeSourceEdges", { 2, 2, 8, 7 }, { -3, -2, 3, 3 } },
        CopyCase { "ExtremeTarget", { INT32_MIN, INT32_MIN, INT32_MIN + 9, INT32_MIN + 7 }, { 0, 0, 9, 7 } },
        CopyCase { "ExtremeSource", { 0, 0, 9, 7 }, { INT32_MAX - 9, INT32_MAX - 7, INT32_MAX, INT32_MAX } },
        CopyCase { "HugeBoth", { -3, -2, INT32_MAX, INT32_MAX }, { -4, -3, INT32_MAX - 1, INT32_MAX - 1 } },
        CopyCase { "Empty", { 3, 3, 3, 6 }, { 0, 0, 0, 3 } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasCopy, WithinOneBitmapInEitherDirection)
{
    // Source and target rows overlap, so one fixed copying order would fail for one of the shifts.
    // Moving rows 1 to 4 down by one from the top would overwrite row 2 before it was read; moving
    // them up from the bottom has the same trouble.
    for (int shift : { 1, -1 }) {
        Bitmap bitmap(6, 6);
        paintPattern(bitmap);
        bitmap.canvas().copyRect({ 0, 1 + shift, 6, 5 + shift }, bitmap.canvas(), { 0, 1, 6, 5 });
        EXPECT_TRUE(pixelsMatch(bitmap, [&](int x, int y) {
            const int fromRow = y - shift;
            return (y >= 1 + shift && y < 5 + shift) ? patternAt(x, fromRow) : patternAt(x, y);
        })) << "shift " << shift;
    }
}

TEST(CanvasCopy, ScalesUnequalSizesByNearestPixel)
{
    Bitmap source(2, 2);
    paintPattern(source);
    Bitmap target(6, 6);
    target.canvas().copyRect({ 1, 1, 5, 5 }, source.canvas(), { 0, 0, 2, 2 });
    EXPECT_TRUE(pixelsMatch(target, [](int x, int y) {
        if (x < 1 || x >= 5 || y < 1 || y >= 5)
            return clWhite;
        // Each source pixel becomes a 2 x 2 block: x = 3 gives (3 - 1) / 2 = 1.
        return patternAt((x - 1) / 2, (y - 1) / 2);
    }));

    // Shrinking, and a target far off the surface, stay within both bitmaps.
    Bitmap big(8, 8);
    paintPattern(big);
    Bitmap small(3, 3);
    small.canvas().copyRect({ 0, 0, 2, 2 }, big.canvas(), { 0, 0, 8, 8 });
    EXPECT_EQ(small.pixel(0, 0), patternAt(0, 0));
    // Eight columns shrink to two, so target column 1 takes source column 1 * 8 / 2 = 4.
    EXPECT_EQ(small.pixel(1, 1), patternAt(4, 4));
    EXPECT_EQ(small.pixel(2, 2), clWhite);
    small.canvas().copyRect({ INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX }, big.canvas(), { 0, 0, 8, 8 });
    // The target is 2^32 - 1 wide and pixel 0 lies 2^31 into it, about halfway, which falls on
    // source column 4. Neither that width nor the scaled product fits in 32 bits.
    EXPECT_EQ(small.pixel(0, 0), patternAt(4, 4));
}

TEST(CanvasCopy, DrawPutsTheWholeBitmapOpaque)
{
    Bitmap picture(4, 3);
    paintPattern(picture);
    // The second and third places leave a 2 x 2 corner of the picture visible; the last two leave
    // nothing, and INT32_MAX plus the width would overflow an int32.
    for (const auto& place : std::vector<std::pair<std::int32_t, std::int32_t>> { { 2, 1 }, { -2, -1 }, { 5, 4 }, { INT32_MAX, 0 }, { INT32_MIN, INT32_MIN } }) {
        const std::int32_t x = place.first, y = place.second;
        Bitmap target(7, 6);
        target.canvas().draw(x, y, picture);
        EXPECT_TRUE(pixelsMatch(target, [&](int px, int py) {
            const std::int64_t sx = std::int64_t { px } - x, sy = std::int64_t { py } - y;
            return sx >= 0 && sx < 4 && sy >= 0 && sy < 3 ? patternAt(static_cast<int>(sx), static_cast<int>(sy)) : clWhite;
        })) << "at " << x << ", " << y;
    }
}

TEST(CanvasCopy, FillRectClipsAndReportsWhatItFilled)
{
    Bitmap target(5, 4);
    std::vector<Rect> reported;
    target.canvas().changed = [&](const Rect& r) { reported.push_back(r); };
    target.canvas().fillRect({ 3, INT32_MIN, INT32_MAX, 2 }, clBlack);
    // The right edge lies left of the left one. fillRect takes this as empty and does not swap the
    // edges, unlike rectangle.
    target.canvas().fillRect({ 4, 1, 2, 3 }, clBlack);
    target.canvas().copyRect({ 10, 10, 12, 12 }, target.canvas(), { 0, 0, 2, 2 });
    EXPECT_TRUE(pixelsMatch(target, [](int x, int y) { return x >= 3 && y < 2 ? clBlack : clWhite; }));
    // The report is the clipped area, and the empty fill and the copy outside the target add none.
    EXPECT_EQ(reported, (std::vector<Rect> { { 3, 0, 5, 2 } }));
}

} // namespace
