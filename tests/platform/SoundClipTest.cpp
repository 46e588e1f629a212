/*
 * Builds WAV files in memory, decodes them, and checks that mono 16-bit samples at 44100 Hz come
 * back unchanged while other shapes are refused with an Error. A separate test plays clips through
 * a headless application and reads back which were played and when, on a clock the test moves by
 * hand.
 */
#include "HeadlessApp.h"

#include "platform/component/Error.h"
#include "platform/sound/Sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

void put32(std::string& out, std::uint32_t v)
{
    // WAV numbers are little-endian, lowest byte first: 44100 is 0xAC44 and is written 44 AC 00
    // 00.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
}
void put16(std::string& out, std::uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// The defaults describe a file the decoder accepts, so a test changes one field to get one reason
// for refusal.
struct WavShape {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 44100;
    std::uint16_t bits = 16;
    // A chunk of another kind before the samples, of this odd length.
    std::size_t extraChunk = 0;
    std::vector<std::int16_t> samples { 1, -2, 300, -32768, 32767 };
};

std::string wav(const WavShape& shape)
{
    std::string body = "WAVEfmt ";
    put32(body, 16);
    put16(body, shape.format);
    put16(body, shape.channels);
    put32(body, shape.rate);
    // Bytes per second, then bytes per frame: 88200 and 2 for the defaults.
    put32(body, shape.rate * shape.channels * shape.bits / 8);
    put16(body, static_cast<std::uint16_t>(shape.channels * shape.bits / 8));
    put16(body, shape.bits);
    if (shape.extraChunk) {
        body += "LIST";
        put32(body, static_cast<std::uint32_t>(shape.extraChunk));
        // RIFF chunks are padded to an even length, but the size written before them leaves the
        // padding out: 5 is declared and 6 bytes follow. A reader that ignores this looks for the
        // next chunk one byte early.
        body.append(shape.extraChunk + (shape.extraChunk & 1), 'x');
    }
    body += "data";
    put32(body, static_cast<std::uint32_t>(shape.samples.size() * 2));
    for (std::int16_t s : shape.samples)
        put16(body, static_cast<std::uint16_t>(s));
    std::string file = "RIFF";
    // The RIFF size counts what follows it, so the 8 bytes of this header are not included.
    put32(file, static_cast<std::uint32_t>(body.size()));
    return file + body;
}

SoundClip decode(const std::string& bytes)
{
    return decodeWav({ reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size() }, "test");
}

TEST(SoundClipTest, ReadsMonoSixteenBitSamples)
{
    for (std::size_t extra : { 0, 5, 6 }) {
        WavShape shape;
        shape.extraChunk = extra;
        const SoundClip clip = decode(wav(shape));
        EXPECT_EQ(clip.name(), "test");
        EXPECT_EQ(std::vector<std::int16_t>(clip.samples().begin(), clip.samples().end()), shape.samples)
            << "with a chunk of " << extra << " bytes before the samples";
    }
}

TEST(SoundClipTest, RefusesWhatThePlayerCannotPlay)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::string good = wav({});
    // Two samples are cut off while the data chunk still declares all five.
    std::string truncated = good.substr(0, good.size() - 4);
    // 12 bytes of RIFF header and 24 of format chunk make 36, so the file ends just before the
    // data chunk.
    std::string noData = good.substr(0, 36);
    std::string badMagic = good;
    // Offset 8 is the W of WAVE.
    badMagic[8] = 'X';
    const Case cases[] = {
        { "empty", "" },
        { "not RIFF", "RIFX" + good.substr(4) },
        { "not WAVE", badMagic },
        { "samples cut short", truncated },
        { "no samples", noData },
        { "float", wav({ .format = 3 }) },
        { "stereo", wav({ .channels = 2 }) },
        { "48 kHz", wav({ .rate = 48000 }) },
        { "8-bit", wav({ .bits = 8 }) },
    };
    for (const Case& c : cases)
        EXPECT_THROW(decode(c.bytes), Error) << c.what;
}

TEST(SoundClipTest, TheHeadlessBackendRecordsPlaysWithTheirTime)
{
    RecordingBackend backend;
    Application application(backend, "Test");
    const SoundClip a("a", { 1 });
    const SoundClip b("b", { 1 });
    playSound(a);
    backend.advance(70);
    playSound(b);
    playSound(a);
    using Played = HeadlessBackend::PlayedSound;
    EXPECT_EQ(backend.sounds(), (std::vector<Played> { { 0, "a" }, { 70, "b" }, { 70, "a" } }));

    // A long run keeps the latest plays, in order.
    backend.clearSounds();
    // The clock is not at zero after the plays above, so expected times are counted from here.
    const std::int64_t start = backend.now();
    const std::size_t total = HeadlessBackend::SoundsKept + 10;
    for (std::size_t i = 0; i < total; ++i) {
        playSound(i % 2 ? a : b);
        backend.advance(1);
    }
    const auto kept = backend.sounds();
    ASSERT_EQ(kept.size(), HeadlessBackend::SoundsKept);
    // The first ten plays have dropped out, so the oldest kept is i = 10, an even number and thus
    // b. The last is a as long as SoundsKept is even.
    EXPECT_EQ(kept.front(), (Played { start + 10, "b" }));
    EXPECT_EQ(kept.back(), (Played { start + static_cast<std::int64_t>(total - 1), "a" }));
}

} // namespace
