#include "game/Assets.h"
#include "platform/drawing/PictureFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// The markers of a JPEG's header segments, from the start of the file to the
// start of its scan.
std::vector<std::uint8_t> headerMarkers(std::span<const std::uint8_t> jpeg)
{
    std::vector<std::uint8_t> markers;
    std::size_t at = 2;
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
        markers.push_back(jpeg[at + 1]);
        if (jpeg[at + 1] == 0xDA)
            break;
        at += 2 + (static_cast<std::size_t>(jpeg[at + 2]) << 8 | jpeg[at + 3]);
    }
    return markers;
}

bool contains(const std::vector<std::uint8_t>& markers, std::uint8_t marker)
{
    return std::find(markers.begin(), markers.end(), marker) != markers.end();
}

// The title screen's pictures are baseline JFIF files of exactly their
// controls' sizes, and decode to those sizes.
TEST(TitlePictures, AreBaselineJfifOfTheirSizes)
{
    const struct {
        const char* name;
        int width;
        int height;
    } pictures[] = {
        { "title-background.jpg", 1024, 768 },
        { "title-play.jpg", 322, 143 },
        { "title-exit.jpg", 322, 143 },
        { "title-play-en.jpg", 322, 143 },
        { "title-exit-en.jpg", 322, 143 },
    };
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.name);
        auto bytes = embeddedAsset(picture.name);
        ASSERT_GT(bytes.size(), 20u);
        EXPECT_EQ(bytes[0], 0xFF);
        EXPECT_EQ(bytes[1], 0xD8); // start of image
        EXPECT_EQ(bytes[2], 0xFF);
        EXPECT_EQ(bytes[3], 0xE0); // APP0 first, carrying the JFIF identifier
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 6), 5), std::string("JFIF\0", 5));
        auto markers = headerMarkers(bytes);
        EXPECT_TRUE(contains(markers, 0xC0)) << "no baseline frame";
        EXPECT_FALSE(contains(markers, 0xC2)) << "progressive";
        EXPECT_FALSE(contains(markers, 0xC1)) << "extended";
        EXPECT_EQ(markers.back(), 0xDA);
        EXPECT_EQ(bytes[bytes.size() - 2], 0xFF);
        EXPECT_EQ(bytes[bytes.size() - 1], 0xD9); // end of image

        auto bitmap = decodeJpeg(bytes);
        EXPECT_EQ(bitmap->width(), picture.width);
        EXPECT_EQ(bitmap->height(), picture.height);
    }
}

// The words are written in gold on a dark ground: the middle of each word
// picture holds bright warm pixels, its corners are dark.
TEST(TitlePictures, WordsAreGoldOnDark)
{
    for (const char* name : { "title-play.jpg", "title-exit.jpg", "title-play-en.jpg", "title-exit-en.jpg" }) {
        SCOPED_TRACE(name);
        auto bitmap = decodeJpeg(embeddedAsset(name));
        int gold = 0;
        for (int y = 40; y < 103; ++y)
            for (int x = 60; x < 262; ++x) {
                Pixel p = bitmap->pixel(x, y);
                if (redOf(p) > 200 && greenOf(p) > 130 && blueOf(p) < greenOf(p) - 60)
                    ++gold;
            }
        // The shortest word, "Exit", has some 960 such pixels.
        EXPECT_GT(gold, 800);
        for (auto [x, y] : { std::pair { 2, 2 }, { 319, 2 }, { 2, 140 }, { 319, 140 } }) {
            Pixel p = bitmap->pixel(x, y);
            EXPECT_LT(redOf(p) + greenOf(p) + blueOf(p), 120) << x << ", " << y;
        }
    }
}

} // namespace
