/*
 * Checks reading and writing of PNG and JPEG pictures with sound, damaged and malformed input. PNG
 * input is built in memory by pngBytes or encodePngSamples and read back by decodePng, so encoder
 * and decoder are tested against each other. The JPEG cases start from a built-in picture that is
 * cut short or altered at offsets found by findMarker. Refusals run through errorText, which turns
 * the thrown Error into text whose opening words are compared.
 */
#include "PngBytes.h"

#include "game/Assets.h"
#include "platform/component/Error.h"
#include "platform/drawing/PictureFiles.h"
#include "platform/drawing/PngEncoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

std::vector<std::uint8_t> bytesOf(std::string_view asset)
{
    auto bytes = embeddedAsset(asset);
    return { bytes.begin(), bytes.end() };
}

// Offset of the first marker `code` (0xFF code) in a JPEG's header segments,
// walked segment by segment up to the start of the scan; npos when absent.
std::size_t findMarker(const std::vector<std::uint8_t>& jpeg, std::uint8_t code)
{
    // Offset 2 skips the start-of-image marker, which has no length field.
    std::size_t at = 2;
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
        std::uint8_t marker = jpeg[at + 1];
        // Compared before the stop below, so that 0xDA itself can be looked up.
        if (marker == code)
            return at;
        if (marker == 0xDA)
            break;
        // The big-endian length counts its own two bytes but not the marker: a segment at offset 2
        // with length bytes 00 10 ends at 2 + 2 + 16 = 20.
        at += 2 + (static_cast<std::size_t>(jpeg[at + 2]) << 8 | jpeg[at + 3]);
    }
    return std::string::npos;
}

// Only Error is caught; any other exception escapes and fails the test. When nothing is thrown,
// "no error" matches none of the expected openings, so a missing refusal fails as well.
std::string errorText(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Error& e) {
        return e.what();
    }
    return "no error";
}

// Alpha of 128 and more is drawn, below is masked; colours come through unchanged.
TEST(DecodePng, TurnsAlphaIntoAOneBitMask)
{
    // The alphas are FF, 80, 7F, 00, FE and 01; 0x80 = 128 and 0x7F = 127 lie on either side of
    // the limit.
    auto png = pngBytes(3, 2, { 0xFF102030, 0x80405060, 0x7F708090, 0x00FFFFFF, 0xFEA0B0C0, 0x01000000 });
    MaskedPicture picture = decodePng(png);
    ASSERT_EQ(picture.width, 3);
    ASSERT_EQ(picture.height, 2);
    EXPECT_EQ(picture.opaque, (std::vector<std::uint8_t> { 1, 1, 0, 0, 1, 0 }));
    EXPECT_EQ(picture.pixels[0], rgb(0x10, 0x20, 0x30));
    EXPECT_EQ(picture.pixels[1], rgb(0x40, 0x50, 0x60));
    EXPECT_EQ(picture.pixels[4], rgb(0xA0, 0xB0, 0xC0));
}

TEST(DecodePng, RefusesWhatIsNotAWholePng)
{
    auto png = pngBytes(8, 8, std::vector<std::uint32_t>(64, 0xFF336699));
    auto badSignature = png;
    badSignature[1] = 'X';
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        { "empty", {} },
        { "text", { 'h', 'e', 'l', 'l', 'o' } },
        { "signature only", std::vector<std::uint8_t>(png.begin(), png.begin() + 8) },
        { "truncated", std::vector<std::uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2)) },
        { "bad signature", badSignature },
        { "corrupt data", withDamagedImageData(png) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = errorText([&] { decodePng(c.bytes); });
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(text.rfind("Cannot decode the PNG picture", 0), 0u) << text;
    }
}

// Rows are read at the stride given, whatever bytes lie between them; RGB
// rows come out opaque.
TEST(EncodePngSamples, ReadsEachRowAtItsStride)
{
    // Two rows of two pixels, each row followed by two bytes of padding.
    const std::vector<std::uint8_t> rgbRows { 1, 2, 3, 4, 5, 6, 0xEE, 0xEE, 7, 8, 9, 10, 11, 12, 0xEE, 0xEE };
    // The stride is 2 * 3 + 2 = 8; were the rows taken as packed, the second would begin with the
    // 0xEE padding.
    MaskedPicture picture = decodePng(encodePngSamples(rgbRows.data(), 2, 2, 8, PngSamples::Rgb));
    ASSERT_EQ(picture.width, 2);
    ASSERT_EQ(picture.height, 2);
    EXPECT_EQ(picture.pixels, (std::vector<Pixel> { rgb(1, 2, 3), rgb(4, 5, 6), rgb(7, 8, 9), rgb(10, 11, 12) }));
    EXPECT_EQ(picture.opaque, (std::vector<std::uint8_t> { 1, 1, 1, 1 }));

    const std::vector<std::uint8_t> rgbaRows { 1, 2, 3, 255, 4, 5, 6, 0, 0xEE, 0xEE, //
                                               7, 8, 9, 0, 10, 11, 12, 200, 0xEE, 0xEE };
    picture = decodePng(encodePngSamples(rgbaRows.data(), 2, 2, 10, PngSamples::Rgba));
    EXPECT_EQ(picture.opaque, (std::vector<std::uint8_t> { 1, 0, 0, 1 }));
    EXPECT_EQ(picture.pixels[3], rgb(10, 11, 12));
}

TEST(EncodePngSamples, RefusesAnEmptyPictureAndAShortStride)
{
    const std::vector<std::uint8_t> samples(16, 0);
    // Two RGB pixels need 6 bytes, so a stride of 5 is too short, while 8 suffices and leaves the
    // size as the only fault.
    const struct {
        const char* what;
        int width, height;
        std::size_t rowBytes;
    } cases[] = {
        { "no width", 0, 2, 8 },
        { "no height", 2, 0, 8 },
        { "negative width", -1, 2, 8 },
        { "rows overlapping", 2, 2, 5 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text
            = errorText([&] { encodePngSamples(samples.data(), c.width, c.height, c.rowBytes, PngSamples::Rgb); });
        EXPECT_EQ(text.rfind("Cannot encode the PNG picture", 0), 0u) << text;
    }
}

// A damaged JPEG is reported as an Error; libjpeg neither ends the process
// nor fills the picture up with grey. (Leaks show in the sanitizer build.)
TEST(DecodeJpeg, RefusesDamagedFiles)
{
    const auto good = bytesOf("title-play.jpg");
    ASSERT_FALSE(good.empty());
    const std::size_t frame = findMarker(good, 0xC0);
    const std::size_t scan = findMarker(good, 0xDA);
    ASSERT_NE(frame, std::string::npos);
    ASSERT_NE(scan, std::string::npos);

    // In the frame segment the marker and length take bytes 0 to 3, the precision 4, the height 5
    // and 6, the width 7 and 8.
    auto noWidth = good;
    noWidth[frame + 7] = 0;
    noWidth[frame + 8] = 0;
    auto badTable = good;
    const std::size_t table = findMarker(good, 0xC4);
    ASSERT_NE(table, std::string::npos);
    // After marker, length and table id (5 bytes) come 16 counts of codes, one per code length;
    // all at 255 they claim 4080 codes, far more than a table can hold.
    std::fill(badTable.begin() + static_cast<long>(table) + 5, badTable.begin() + static_cast<long>(table) + 21, 0xFF);
    auto markerInScan = good;
    const std::size_t middle = scan + (good.size() - scan) / 2;
    markerInScan[middle] = 0xFF;
    markerInScan[middle + 1] = 0xD9;
    // cut(frame + 4) keeps the frame segment's marker and length but none of its contents.
    auto cut = [&](std::size_t length) { return std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(length)); };

    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        { "empty", {} },
        { "not a JPEG", { 'G', 'I', 'F', '8', '9', 'a', 0, 0 } },
        { "start marker only", cut(2) },
        { "truncated in the header", cut(frame + 4) },
        { "truncated before the scan", cut(scan) },
        { "truncated in the scan", cut(scan + (good.size() - scan) / 2) },
        { "truncated before the end marker", cut(good.size() - 2) },
        { "zero width", noWidth },
        { "broken Huffman table", badTable },
        { "end marker inside the scan", markerInScan },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = errorText([&] { decodeJpeg(c.bytes); });
        EXPECT_EQ(text.rfind("Cannot decode the JPEG picture", 0), 0u) << text;
    }
}

} // namespace
