/*
 * Checks that an image list draws the opaque pixels of its frames, leaves the masked ones alone
 * and clips at the bitmap's edges, even at the ends of the 32-bit range. Three small frames are
 * built from text masks, and the expected pixels are worked out one at a time from those masks.
 * Rows of copies are compared with single draws instead. The rest covers bad indexes, the reported
 * areas and frames of the wrong size.
 */
#include "PixelCheck.h"

#include "platform/component/Error.h"
#include "platform/drawing/Bitmap.h"
#include "platform/drawing/ImageList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <cstdint>
#include <vector>

using namespace platform;

namespace {

constexpr int FrameWidth = 5;
constexpr int FrameHeight = 4;

// Frame 0 has holes at both ends of rows, in the middle, and one fully masked
// row, so runs of every shape are drawn; with more runs than rows it is
// blended a row at a time. Frame 1 is fully opaque. Frame 2 has at most one
// run in a row and is drawn run by run.
const char* const MaskRows[FrameHeight] = {
    ".###.",
    "#.#.#",
    ".....",
    "##.##",
};
const char* const SparseRows[FrameHeight] = {
    "..#..",
    ".###.",
    ".....",
    "#####",
};
constexpr int FrameCount = 3;

// Says whether a frame's pixel is to be drawn; x and y must lie within the frame, as they index
// the mask text directly.
bool isOpaque(int frame, int x, int y)
{
    if (frame == 1)
        return true;
    return (frame == 0 ? MaskRows : SparseRows)[y][x] == '#';
}

// The colour holds the position and the frame number, so a pixel drawn in the wrong place or from
// the wrong frame is noticed.
Pixel framePixel(int frame, int x, int y) { return rgb(x, y, frame); }

MaskedPicture makeFrame(int frame)
{
    MaskedPicture picture { FrameWidth, FrameHeight, {}, {} };
    for (int y = 0; y < FrameHeight; ++y)
        for (int x = 0; x < FrameWidth; ++x) {
            // Masked pixels get a colour too, so drawing one by mistake would show on the black
            // target.
            picture.pixels.push_back(framePixel(frame, x, y));
            picture.opaque.push_back(isOpaque(frame, x, y));
        }
    return picture;
}

ImageList makeList()
{
    ImageList list(FrameWidth, FrameHeight);
    for (int frame = 0; frame < FrameCount; ++frame)
        list.add(makeFrame(frame));
    return list;
}

struct Placement {
    std::int32_t x, y;
};

class ImageListPlacements : public ::testing::TestWithParam<Placement> { };

TEST_P(ImageListPlacements, DrawsOpaquePixelsAndLeavesTheRest)
{
    const std::int32_t x = GetParam().x, y = GetParam().y;
    const ImageList list = makeList();
    for (int index = 0; index < FrameCount; ++index) {
        Bitmap target(9, 7);
        target.canvas().fillRect({ 0, 0, 9, 7 }, clBlack);
        list.draw(target.canvas(), x, y, index);
        EXPECT_TRUE(pixelsMatch(target, [&](int px, int py) {
            // Worked out in 64 bits, because 0 - INT32_MIN does not fit in 32. For the placement {
            // -2, 1 }, target pixel (0, 1) is frame pixel (2, 0), which is opaque in frame 0.
            const std::int64_t fx = std::int64_t { px } - x, fy = std::int64_t { py } - y;
            if (fx < 0 || fx >= FrameWidth || fy < 0 || fy >= FrameHeight)
                return clBlack;
            const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
            return isOpaque(index, ix, iy) ? framePixel(index, ix, iy) : clBlack;
        })) << "frame " << index << " at " << x << ", " << y;
    }
}

// Placements inside, cut at an edge or corner, just outside ({ 9, 0 }, { -5, 0 } and { 0, 7 }
// touch the bitmap without overlapping it), and at the limits of the range, where adding the frame
// size would overflow.
INSTANTIATE_TEST_SUITE_P(ImageList, ImageListPlacements,
    ::testing::Values(Placement { 2, 1 }, Placement { 0, 0 }, Placement { -2, 1 }, Placement { 6, 2 },
        Placement { 3, -2 }, Placement { 3, 5 }, Placement { -4, -3 }, Placement { 8, 6 }, Placement { 9, 0 },
        Placement { -5, 0 }, Placement { 0, 7 }, Placement { INT32_MAX, INT32_MAX }, Placement { INT32_MIN, INT32_MIN },
        Placement { INT32_MAX - 2, 0 }, Placement { 0, INT32_MIN + 1 }),
    [](const auto& info) {
        std::string name = "At_" + std::to_string(info.param.x) + "_" + std::to_string(info.param.y);
        // Test names may hold only letters, digits and underscores, so { -2, 1 } becomes At_m2_1.
        std::replace(name.begin(), name.end(), '-', 'm');
        return name;
    });

TEST(ImageList, IndexOutsideTheListDrawsNothing)
{
    const ImageList list = makeList();
    Bitmap target(9, 7);
    int reports = 0;
    target.canvas().changed = [&](const Rect&) { ++reports; };
    // count() is the first index past the end; the extremes guard against index arithmetic that
    // overflows.
    for (int index : { -1, list.count(), INT_MIN, INT_MAX })
        list.draw(target.canvas(), 1, 1, index);
    EXPECT_TRUE(pixelsMatch(target, [](int, int) { return clWhite; }));
    EXPECT_EQ(reports, 0);

    // A valid index at a place that is partly visible does report, which shows that the zero above
    // is not due to a dead callback.
    list.draw(target.canvas(), 6, -1, 1);
    EXPECT_EQ(reports, 1);
}

TEST(ImageList, ReportsTheClippedFrameArea)
{
    const ImageList list = makeList();
    Bitmap target(9, 7);
    std::vector<Rect> reported;
    target.canvas().changed = [&](const Rect& r) { reported.push_back(r); };
    list.draw(target.canvas(), 6, -1, 0);
    list.draw(target.canvas(), 20, 20, 0);
    // At (6, -1) the 5 x 4 frame covers { 6, -1, 11, 3 }, which the 9 x 7 bitmap cuts to { 6, 0,
    // 9, 3 }. The draw at (20, 20) lies wholly outside and reports nothing.
    EXPECT_EQ(reported, (std::vector<Rect> { { 6, 0, 9, 3 } }));
}

// Rows of copies, opaque or masked, clipped on either side or not at all: the
// same pixels as one draw per copy.
TEST(ImageList, ARowOfCopiesIsOneDrawPerCopy)
{
    const ImageList list = makeList();
    // From -40, only the row of 100 reaches the bitmap: copy 8 starts at 0. From INT32_MIN, no
    // copy comes near it.
    const Placement starts[] = { { 0, 0 }, { -3, 1 }, { -7, -2 }, { 2, 5 }, { 8, 0 }, { -40, 0 }, { INT32_MAX - 6, 2 },
        { INT32_MIN, 0 } };
    for (int index = 0; index < FrameCount; ++index)
        for (const Placement& at : starts)
            for (std::int32_t copies : { 0, 1, 2, 3, 7, 100 }) {
                Bitmap row(23, 7), draws(23, 7);
                row.canvas().fillRect({ 0, 0, 23, 7 }, clBlack);
                draws.canvas().fillRect({ 0, 0, 23, 7 }, clBlack);
                list.drawRow(row.canvas(), at.x, at.y, index, copies);
                for (std::int64_t c = 0; c < copies; ++c) {
                    const std::int64_t x = std::int64_t { at.x } + c * FrameWidth;
                    // draw takes a 32-bit x, so copies past the range are left out; they would be
                    // far off the bitmap anyway. From INT32_MAX - 6, copy 1 starts at INT32_MAX -
                    // 1 and copy 2 would be past the end.
                    if (x <= INT32_MAX)
                        list.draw(draws.canvas(), static_cast<std::int32_t>(x), at.y, index);
                }
                ASSERT_TRUE(pixelsMatch(row, [&](int x, int y) { return draws.pixel(x, y); }))
                    << "frame " << index << ", " << copies << " copies from " << at.x << ", " << at.y;
            }
}

TEST(ImageList, RefusesFramesOfAnotherSize)
{
    ImageList list(FrameWidth, FrameHeight);
    MaskedPicture wide = makeFrame(1);
    // Only the stated width changes, so the 20 pixels no longer match it. The two cases below keep
    // the size and drop one entry from the pixels or from the mask.
    wide.width = FrameWidth + 1;
    EXPECT_THROW(list.add(wide), Error);

    MaskedPicture shortPixels = makeFrame(1);
    shortPixels.pixels.pop_back();
    EXPECT_THROW(list.add(shortPixels), Error);

    MaskedPicture shortMask = makeFrame(1);
    shortMask.opaque.pop_back();
    EXPECT_THROW(list.add(shortMask), Error);

    // A refused frame leaves nothing behind, so the next good one becomes frame 0.
    EXPECT_EQ(list.count(), 0);
    list.add(makeFrame(0));
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.frame(0).pixels, makeFrame(0).pixels);
}

} // namespace
