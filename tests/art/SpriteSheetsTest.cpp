/*
 * Checks the game's sprite sheets pixel by pixel, and the cutting of a sheet into frames. The
 * fixture builds the game form on a headless backend, and its tests read the form's image lists,
 * mostly by name through list(). Areas are measured by drawnBox, which scans a frame's mask and
 * gives the enclosing box; the other tests compare colours, count pixels or flood connected ones.
 * The SheetFrames tests need no form: they feed small PNGs made in memory to AddSheetFrames.
 */
#include "PngBytes.h"

#include "game/SpriteSheets.h"
#include "game/UnitVantor.h"
#include "platform/component/Application.h"
#include "platform/component/Error.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// The game form, with its sprite sheets loaded from the built-in pictures.
class SpriteSheets : public ::testing::Test {
protected:
    // The order of these members matters: the application is constructed with the backend, and
    // destruction runs in reverse, so the form goes first and the backend last.
    HeadlessBackend backend;
    Application application { backend, "Projectvantor" };
    TForm1 form;

    // Names not compared here end up at MessageList, so a further sheet needs a branch of its own
    // before its name can be used in the tables below. The reference points into the form and
    // lasts as long as the fixture.
    const ImageList& list(const std::string& name) const
    {
        if (name == "ImageList1")
            return form.ImageList1;
        if (name == "VantorList")
            return form.VantorList;
        if (name == "ShootList")
            return form.ShootList;
        if (name == "TIEList")
            return form.TIEList;
        if (name == "BamList")
            return form.BamList;
        return form.MessageList;
    }
};

// Columns and rows of a frame, both inclusive.
struct Box {
    int left;
    int right;
    int top;
    int bottom;
    friend bool operator==(const Box&, const Box&) = default;
};

// GoogleTest finds this by argument-dependent lookup and prints a failed comparison as columns and
// rows instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Box& b)
{
    return out << "columns " << b.left << "-" << b.right << ", rows " << b.top << "-" << b.bottom;
}

// Pixels lie row by row: in a frame 100 wide, x = 5, y = 2 is index 205. The coordinates are not
// checked, so callers keep them inside the frame.
bool drawn(const MaskedPicture& frame, int x, int y)
{
    return frame.opaque[static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(x)] != 0;
}

// Gives the stored colour even where the mask hides the pixel; callers who care ask drawn() as
// well.
Pixel pixelAt(const MaskedPicture& frame, int x, int y)
{
    return frame.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(x)];
}

// The smallest box holding every drawn pixel of the frame's rows top..bottom.
Box drawnBox(const MaskedPicture& frame, int top = 0, int bottom = -1)
{
    // A negative bottom stands for the last row, so the defaults cover the whole frame.
    if (bottom < 0)
        bottom = frame.height - 1;
    // The box starts inside out, so the first drawn pixel sets all four sides. If none is drawn it
    // stays that way, and right == -1 tells that the rows are empty.
    Box box { frame.width, -1, frame.height, -1 };
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (drawn(frame, x, y)) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

// Counts mask entries equal to 1, whereas drawn() accepts any non-zero value; the two agree as
// long as the mask holds just 0 and 1.
int drawnCount(const MaskedPicture& frame)
{
    return static_cast<int>(std::count(frame.opaque.begin(), frame.opaque.end(), 1));
}

TEST_F(SpriteSheets, HaveTheirFrameCountsAndSizes)
{
    struct Sheet {
        const char* list;
        int frames;
        int width;
        int height;
    };
    const Sheet sheets[] = {
        { "ImageList1", 1, 100, 100 }, { "VantorList", 3, 100, 100 }, { "ShootList", 3, 60, 30 },
        { "TIEList", 8, 75, 75 },      { "BamList", 3, 100, 100 },    { "MessageList", 3, 200, 120 },
    };
    for (const Sheet& sheet : sheets) {
        SCOPED_TRACE(sheet.list);
        const ImageList& images = list(sheet.list);
        // A wrong count ends the test here, before the sizes of the frames are looked at.
        ASSERT_EQ(images.count(), sheet.frames);
        for (int i = 0; i < images.count(); ++i) {
            EXPECT_EQ(images.frame(i).width, sheet.width);
            EXPECT_EQ(images.frame(i).height, sheet.height);
        }
    }
}

// Every frame draws exactly its area: nothing outside it, and something on
// each of its four edges.
TEST_F(SpriteSheets, EachFrameDrawsExactlyItsArea)
{
    struct Area {
        const char* list;
        int index;
        Box box;
    };
    // Boxes are written left, right, top, bottom: { 0, 91, 37, 62 } means columns 0 to 91 and rows
    // 37 to 62.
    const Area areas[] = {
        { "ImageList1", 0, { 0, 99, 0, 99 } },
        { "VantorList", 0, { 0, 91, 37, 62 } },
        { "VantorList", 1, { 0, 94, 35, 63 } },
        { "VantorList", 2, { 0, 94, 35, 63 } },
        { "ShootList", 0, { 0, 30, 0, 29 } },
        { "ShootList", 1, { 17, 42, 12, 19 } },
        { "ShootList", 2, { 0, 54, 8, 21 } },
        { "TIEList", 0, { 22, 53, 17, 59 } },
        { "TIEList", 1, { 6, 64, 22, 50 } },
        { "TIEList", 2, { 6, 64, 22, 50 } },
        { "TIEList", 3, { 6, 74, 29, 74 } },
        { "TIEList", 4, { 22, 74, 0, 74 } },
        { "TIEList", 5, { 0, 74, 0, 74 } },
        { "TIEList", 6, { 10, 65, 20, 57 } },
        { "TIEList", 7, { 9, 64, 20, 57 } },
        { "BamList", 0, { 2, 97, 2, 97 } },
        { "BamList", 1, { 2, 97, 2, 97 } },
        { "BamList", 2, { 2, 97, 2, 97 } },
        { "MessageList", 0, { 19, 183, 35, 80 } },
        { "MessageList", 1, { 19, 183, 35, 80 } },
        { "MessageList", 2, { 12, 185, 36, 63 } },
    };
    for (const Area& area : areas) {
        SCOPED_TRACE(std::string(area.list) + " " + std::to_string(area.index));
        // One comparison covers both directions: a stray pixel outside widens the box, and an edge
        // without any drawn pixel narrows it.
        EXPECT_EQ(drawnBox(list(area.list).frame(area.index)), area.box);
    }
}

// Frames of two parts: each part fills its own box, with nothing between them.
TEST_F(SpriteSheets, TwoPartFramesFillEachPart)
{
    struct Part {
        const char* list;
        int index;
        Box box; // rows top..bottom taken alone
    };
    // The rows of each box serve both as the range to scan and as the expected result, so the
    // first and last row must each hold a drawn pixel. Pixels outside that range go unseen here;
    // the rows between the parts are covered by the gaps below.
    const Part parts[] = {
        { "ShootList", 0, { 0, 30, 0, 8 } },        // upper bolt
        { "ShootList", 0, { 0, 30, 22, 29 } },      // lower bolt
        { "MessageList", 0, { 26, 175, 35, 49 } },  // "Задание выполнено"
        { "MessageList", 0, { 19, 183, 70, 80 } },  // "Нажмите ENTER для продолжения"
        { "MessageList", 1, { 26, 170, 35, 51 } },  // "Задание провалено"
        { "MessageList", 1, { 19, 183, 70, 80 } },
    };
    for (const Part& part : parts) {
        SCOPED_TRACE(std::string(part.list) + " " + std::to_string(part.index) + " rows " + std::to_string(part.box.top));
        EXPECT_EQ(drawnBox(list(part.list).frame(part.index), part.box.top, part.box.bottom), part.box);
    }
    // The gaps join up with the parts above: the bolts end at row 8 and begin again at row 22,
    // which leaves rows 9 to 21 empty.
    const struct {
        const char* list;
        int index;
        int firstEmpty;
        int lastEmpty;
    } gaps[] = { { "ShootList", 0, 9, 21 }, { "MessageList", 0, 50, 69 }, { "MessageList", 1, 52, 69 } };
    for (const auto& gap : gaps) {
        SCOPED_TRACE(std::string(gap.list) + " " + std::to_string(gap.index));
        EXPECT_EQ(drawnBox(list(gap.list).frame(gap.index), gap.firstEmpty, gap.lastEmpty).right, -1);
    }
}

// Black with eleven grey stars of one or two pixels each.
TEST_F(SpriteSheets, BackgroundTileIsBlackWithElevenSmallGreyStars)
{
    const MaskedPicture& tile = form.ImageList1.frame(0);
    const Pixel grey = rgb(135, 135, 135);
    // Holds the number of the star each pixel belongs to, or -1 while it belongs to none; black
    // pixels keep -1.
    std::vector<int> group(tile.pixels.size(), -1);
    std::vector<int> groupSizes;
    for (int y = 0; y < tile.height; ++y)
        for (int x = 0; x < tile.width; ++x) {
            Pixel p = pixelAt(tile, x, y);
            ASSERT_TRUE(p == clBlack || p == grey) << "pixel " << x << ", " << y;
            // A grey pixel already numbered was reached from an earlier one of its star; starting
            // again from it would count that star twice.
            if (p != grey || group[static_cast<std::size_t>(y * tile.width + x)] >= 0)
                continue;
            // Flood the star's pixels, diagonal neighbours included.
            int id = static_cast<int>(groupSizes.size());
            groupSizes.push_back(0);
            std::vector<std::pair<int, int>> todo { { x, y } };
            // Pixels are numbered when they are put on the list, not when taken off, so none can
            // be listed and counted twice.
            group[static_cast<std::size_t>(y * tile.width + x)] = id;
            while (!todo.empty()) {
                auto [cx, cy] = todo.back();
                todo.pop_back();
                // Stars are flooded one at a time, so the last entry is the current one.
                ++groupSizes.back();
                // The step 0, 0 needs no exception, as the centre pixel already has its number.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = cx + dx;
                        int ny = cy + dy;
                        if (nx < 0 || ny < 0 || nx >= tile.width || ny >= tile.height)
                            continue;
                        auto at = static_cast<std::size_t>(ny * tile.width + nx);
                        if (group[at] < 0 && pixelAt(tile, nx, ny) == grey) {
                            group[at] = id;
                            todo.push_back({ nx, ny });
                        }
                    }
            }
        }
    EXPECT_EQ(groupSizes.size(), 11u);
    for (int size : groupSizes)
        EXPECT_TRUE(size == 1 || size == 2) << "a star of " << size << " pixels";
    // The colour check above does not look at the mask, so this makes sure that no pixel of the
    // tile is masked.
    EXPECT_EQ(drawnCount(tile), tile.width * tile.height);
}

// The animations show: the ship's three frames all differ, the two capsule
// frames differ in a few pixels only, and the explosion stages grow in size
// and brightness from 0 to 2.
TEST_F(SpriteSheets, AnimationFramesDiffer)
{
    // Counts pixels that differ in mask, or in colour where both are drawn; colours hidden in both
    // frames are ignored. Both frames must have the same size, since a's pixel count bounds the
    // loop.
    auto differing = [](const MaskedPicture& a, const MaskedPicture& b) {
        int count = 0;
        for (std::size_t i = 0; i < a.pixels.size(); ++i)
            if (a.opaque[i] != b.opaque[i] || (a.opaque[i] && a.pixels[i] != b.pixels[i]))
                ++count;
        return count;
    };
    EXPECT_GT(differing(form.VantorList.frame(0), form.VantorList.frame(1)), 0);
    EXPECT_GT(differing(form.VantorList.frame(1), form.VantorList.frame(2)), 0);
    EXPECT_GT(differing(form.VantorList.frame(0), form.VantorList.frame(2)), 0);
    int capsule = differing(form.TIEList.frame(1), form.TIEList.frame(2));
    EXPECT_GT(capsule, 0);
    // Few means less than a tenth of the drawn pixels of frame 1, rounded down: with 1234 drawn,
    // at most 122 may differ.
    EXPECT_LT(capsule, drawnCount(form.TIEList.frame(1)) / 10);

    // Fire is bright and warm: red well above blue.
    auto fire = [](const MaskedPicture& f) {
        int count = 0;
        long long light = 0;
        // With red at 200, blue may be at most 139: 200 > 139 + 60 holds, 200 > 140 + 60 does not.
        for (std::size_t i = 0; i < f.pixels.size(); ++i)
            if (f.opaque[i] && redOf(f.pixels[i]) >= 160 && redOf(f.pixels[i]) > blueOf(f.pixels[i]) + 60) {
                ++count;
                light += redOf(f.pixels[i]) + greenOf(f.pixels[i]) + blueOf(f.pixels[i]);
            }
        // The second value is the mean of red + green + blue per fire pixel, 0 to 765, so it
        // measures brightness apart from size. A frame without fire gives 0 instead of a division
        // by zero.
        return std::pair { count, count ? light / count : 0 };
    };
    auto [small, dim] = fire(form.BamList.frame(0));
    auto [larger, brighter] = fire(form.BamList.frame(1));
    auto [largest, brightest] = fire(form.BamList.frame(2));
    EXPECT_LT(small, larger);
    EXPECT_LT(larger, largest);
    EXPECT_LT(dim, brighter);
    EXPECT_LT(brighter, brightest);
}

// The message pictures are written in yellow.
TEST_F(SpriteSheets, MessagesAreYellow)
{
    for (int i = 0; i < 3; ++i) {
        const MaskedPicture& message = form.MessageList.frame(i);
        for (std::size_t p = 0; p < message.pixels.size(); ++p)
            if (message.opaque[p]) {
                Pixel c = message.pixels[p];
                // Red may equal green, as in pure yellow, but green must exceed blue, so greys,
                // white and black fail. This holds for the drawn edge pixels of the letters too.
                ASSERT_TRUE(redOf(c) >= greenOf(c) && greenOf(c) > blueOf(c)) << "frame " << i << " pixel " << p;
            }
    }
}

// A sheet is cut into frames left to right; its pixels and mask carry over.
TEST(SheetFrames, AreCutLeftToRight)
{
    // Two frames of 2 x 2: the first opaque red with one masked pixel, the second blue.
    const std::uint32_t red = 0xFFFF0000;
    const std::uint32_t blue = 0xFF0000FF;
    const std::uint32_t clear = 0x00000000;
    // The rows are red, clear, blue, blue and red, red, blue, 0x80000080. Frame 0 takes columns 0
    // and 1, giving the mask 1, 0, 1, 1; frame 1 takes columns 2 and 3. The last pixel has alpha
    // 128, so it is drawn, with its blue of 128 unscaled.
    auto png = pngBytes(4, 2, { red, clear, blue, blue, red, red, blue, 0x80000080 });
    ImageList images(2, 2);
    AddSheetFrames(images, "test.png", png, 2);
    ASSERT_EQ(images.count(), 2);
    EXPECT_EQ(images.frame(0).opaque, (std::vector<std::uint8_t> { 1, 0, 1, 1 }));
    EXPECT_EQ(images.frame(0).pixels[0], rgb(255, 0, 0));
    EXPECT_EQ(images.frame(1).opaque, (std::vector<std::uint8_t> { 1, 1, 1, 1 }));
    EXPECT_EQ(images.frame(1).pixels[1], rgb(0, 0, 255));
    EXPECT_EQ(images.frame(1).pixels[3], rgb(0, 0, 128));
}

TEST(SheetFrames, RefuseMissingUnreadableAndMisfittingPictures)
{
    // This picture holds exactly two frames of 2 x 2. Three would need a width of 6 and one a
    // width of 2, so both counts misfit.
    auto fits = pngBytes(4, 2, std::vector<std::uint32_t>(8, 0xFF123456));
    auto corrupt = withDamagedImageData(fits);
    const struct {
        const char* what;
        std::vector<std::uint8_t> png;
        int frames;
    } cases[] = {
        { "missing", {}, 2 },
        { "corrupt", corrupt, 2 },
        { "too few frames", fits, 3 },
        { "too many frames", fits, 1 },
        { "wrong height", pngBytes(4, 3, std::vector<std::uint32_t>(12, 0xFF123456)), 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new list, so nothing added in one can affect the next.
        ImageList images(2, 2);
        EXPECT_THROW(AddSheetFrames(images, "test.png", c.png, c.frames), Error);
    }
}

} // namespace
