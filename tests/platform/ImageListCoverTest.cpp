#include "PixelCheck.h"

#include "platform/Bitmap.h"
#include "platform/DeferredDrawing.h"
#include "platform/DrawList.h"
#include "platform/ImageList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <vector>

// A picture covered at once by another at the same corner draws only what
// stays visible: the pixels must be those of drawing both in full.

using namespace platform;

namespace {

// Frames of random masks (one fully opaque, one fully masked), taller than
// a band, so that covers are cut at band edges too.
std::vector<MaskedPicture> randomFrames(int width, int height, unsigned seed)
{
    std::mt19937 engine(seed);
    std::vector<MaskedPicture> frames;
    for (int frame = 0; frame < 4; ++frame) {
        MaskedPicture picture { width, height, {}, {} };
        for (int i = 0; i < width * height; ++i) {
            picture.pixels.push_back(static_cast<Pixel>(engine()) | 0xFF000000u);
            const bool opaque = frame == 0 || (frame != 3 && engine() % 4 != 0);
            picture.opaque.push_back(opaque ? 1 : 0);
        }
        frames.push_back(picture);
    }
    return frames;
}

ImageList listOf(int width, int height, const std::vector<MaskedPicture>& frames)
{
    ImageList list(width, height);
    for (const MaskedPicture& frame : frames)
        list.add(frame);
    return list;
}

// The pictures drawn under, and two covers: one larger, one smaller.
struct Lists {
    ImageList under;
    ImageList large;
    ImageList small;
};

Lists makeLists(unsigned seed)
{
    return { listOf(23, 41, randomFrames(23, 41, seed)), listOf(30, 45, randomFrames(30, 45, seed + 1)),
        listOf(15, 20, randomFrames(15, 20, seed + 2)) };
}

std::int32_t coordinate(std::mt19937& engine)
{
    if (engine() % 10 == 0)
        return engine() % 2 ? INT_MAX - static_cast<std::int32_t>(engine() % 30) : INT_MIN + static_cast<std::int32_t>(engine() % 30);
    return static_cast<std::int32_t>(engine() % 170) - 40;
}

// One pixel either way, or none, within the 32-bit range.
std::int32_t nudged(std::int32_t value, std::mt19937& engine)
{
    const std::int64_t moved = std::int64_t { value } + static_cast<std::int64_t>(engine() % 3) - 1;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(moved, INT_MIN, INT_MAX));
}

// Pictures covered at the same corner or one pixel off, by either cover or
// by a picture of their own list, lone pictures and rows, fills, and reads
// of the bitmap between a picture and its cover.
void drawRandomly(unsigned seed, const Lists& lists, Bitmap& bitmap, bool withReads)
{
    std::mt19937 engine(seed);
    Canvas& canvas = bitmap.canvas();
    for (int i = 0; i < 80; ++i) {
        const std::int32_t x = coordinate(engine);
        const std::int32_t y = coordinate(engine);
        const int index = static_cast<int>(engine() % 5) - (engine() % 9 == 0 ? 1 : 0);
        switch (engine() % 6) {
        case 0:
            canvas.fillRect({ x, y, coordinate(engine), coordinate(engine) }, static_cast<Pixel>(engine()) | 0xFF000000u);
            break;
        case 1:
            lists.under.drawRow(canvas, x, y, index, static_cast<std::int32_t>(engine() % 4));
            break;
        default: {
            lists.under.draw(canvas, x, y, index);
            if (withReads && engine() % 5 == 0)
                (void)bitmap.pixel(0, 0);
            const ImageList* covers[] = { &lists.large, &lists.small, &lists.under };
            const ImageList& cover = *covers[engine() % 3];
            const bool off = engine() % 4 == 0;
            const std::int32_t coverX = off ? nudged(x, engine) : x;
            const std::int32_t coverY = off ? nudged(y, engine) : y;
            if (engine() % 4 == 0)
                cover.drawRow(canvas, coverX, coverY, static_cast<int>(engine() % 4), 2);
            else
                cover.draw(canvas, coverX, coverY, static_cast<int>(engine() % 5));
        }
        }
    }
}

// Drawn at once with lists that know no cover; recorded and drawn at once;
// recorded and drawn in bands on the way to a window.
TEST(ImageListCover, CoveredPicturesGiveThePixelsOfDrawingBothInFull)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        const Lists plain = makeLists(seed);
        Lists learnt = makeLists(seed);
        learnt.under.learnCover(learnt.large);
        learnt.under.learnCover(learnt.small);
        learnt.under.learnCover(learnt.under);
        const bool withReads = seed % 2 == 0;

        Bitmap atOnce(130, 97);
        drawRandomly(seed, plain, atOnce, withReads);

        Bitmap flushed(130, 97);
        DrawList list;
        flushed.canvas().record(&list);
        drawRandomly(seed, learnt, flushed, withReads);
        flushed.canvas().flush();
        flushed.canvas().record(nullptr);
        ASSERT_TRUE(pixelsMatch(flushed, [&](int x, int y) { return atOnce.pixel(x, y); })) << "seed " << seed;

        // Two frames in bands, each covering the bitmap, so that the second
        // drops the first from the list as it starts.
        Bitmap banded(130, 97), window(130, 97), band(130, DeferredDrawing::BandRows);
        Bitmap blackFirst(130, 97);
        DrawList bands;
        for (unsigned frame = 0; frame < 2; ++frame) {
            {
                DeferredDrawing drawing(banded.canvas(), bands, band);
                banded.canvas().fillRect({ 0, 0, 130, 97 }, clBlack);
                drawRandomly(seed + 1000 * frame, learnt, banded, withReads);
                drawing.copyTo(window.canvas(), { 0, 0, 130, 97 });
            }
            blackFirst.canvas().fillRect({ 0, 0, 130, 97 }, clBlack);
            drawRandomly(seed + 1000 * frame, plain, blackFirst, withReads);
            ASSERT_TRUE(pixelsMatch(window, [&](int x, int y) { return blackFirst.pixel(x, y); })) << "seed " << seed << ", frame " << frame;
        }
        ASSERT_TRUE(pixelsMatch(banded, [&](int x, int y) { return blackFirst.pixel(x, y); })) << "seed " << seed;
    }
}

// What stays visible is each opaque pixel of the frame that the cover's
// frame, put on the same corner, does not hide; a fully masked cover hides
// nothing, a fully opaque one larger than the frame everything.
TEST(ImageListCover, KeepsThePixelsTheCoverDoesNotHide)
{
    Lists lists = makeLists(7);
    lists.under.learnCover(lists.large);
    lists.under.learnCover(lists.small);
    for (const ImageList* cover : { &lists.large, &lists.small })
        for (int index = 0; index < lists.under.count(); ++index)
            for (int coverIndex = 0; coverIndex < cover->count(); ++coverIndex) {
                const ImageList::Runs* visible = lists.under.visibleUnder(index, *cover, coverIndex);
                ASSERT_NE(visible, nullptr);
                Bitmap drawn(23, 41);
                drawn.canvas().fillRect({ 0, 0, 23, 41 }, clBlack);
                lists.under.drawWithin(drawn, { 0, 0, 23, 41 }, 0, 0, index, 1, visible);
                const MaskedPicture& frame = lists.under.frame(index);
                const MaskedPicture& over = cover->frame(coverIndex);
                EXPECT_TRUE(pixelsMatch(drawn, [&](int x, int y) {
                    const bool hidden = x < over.width && y < over.height && over.opaque[static_cast<std::size_t>(y * over.width + x)];
                    const auto at = static_cast<std::size_t>(y * frame.width + x);
                    return frame.opaque[at] && !hidden ? frame.pixels[at] : clBlack;
                })) << "frame " << index << " under frame " << coverIndex << " of the " << cover->width() << "-wide cover";
            }
}

// Only the frames a list has learnt count as covers, in copies of the
// cover too; frames added later, or to another list, do not.
TEST(ImageListCover, KnowsOnlyTheFramesItLearnt)
{
    Lists lists = makeLists(11);
    lists.under.learnCover(lists.small);
    lists.under.learnCover(lists.small);
    const ImageList copy = lists.small;
    EXPECT_NE(lists.under.visibleUnder(1, copy, 2), nullptr);
    EXPECT_EQ(lists.under.visibleUnder(1, lists.small, 2), lists.under.visibleUnder(1, copy, 2));

    ImageList another = listOf(15, 20, randomFrames(15, 20, 13));
    EXPECT_EQ(lists.under.visibleUnder(1, another, 2), nullptr);
    lists.small.add(randomFrames(15, 20, 17)[1]);
    EXPECT_EQ(lists.under.visibleUnder(1, lists.small, 4), nullptr);
    EXPECT_EQ(lists.under.visibleUnder(1, lists.large, 0), nullptr);
    for (int outside : { -1, 4, INT_MIN })
        EXPECT_EQ(lists.under.visibleUnder(outside, lists.small, 0), nullptr);
    EXPECT_EQ(lists.under.visibleUnder(0, lists.small, 5), nullptr);
}

} // namespace
