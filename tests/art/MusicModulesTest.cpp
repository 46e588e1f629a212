// The generated music as the module library plays it: every piece loads,
// runs one to three minutes before it repeats, peaks at -1 dBFS or lower,
// renders to known samples, and loops back without a jump.

#include "platform/component/Error.h"
#include "platform/music/ModuleMusic.h"

#include <libopenmpt/libopenmpt.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int Rate = 44100;
const std::string MusicDir = VANTOR_MUSIC_DIR;

std::string readPiece(const std::string& name)
{
    std::ifstream in(MusicDir + "/" + name, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

struct ModuleDeleter {
    void operator()(openmpt_module* module) const { openmpt_module_destroy(module); }
};
using Module = std::unique_ptr<openmpt_module, ModuleDeleter>;

// Loads a piece to render without dither, so the same piece gives the same samples.
Module load(const std::string& bytes, std::string* error = nullptr)
{
    const openmpt_module_initial_ctl ctls[] = { { "dither", "0" }, { nullptr, nullptr } };
    int code = 0;
    const char* message = nullptr;
    Module module(openmpt_module_create_from_memory2(bytes.data(), bytes.size(), nullptr, nullptr, nullptr, nullptr,
                                                     &code, &message, ctls));
    // The library's strings are its own to free.
    const char* text = message ? message : openmpt_error_string(code);
    if (error && text)
        *error = text;
    openmpt_free_string(text);
    if (text != message)
        openmpt_free_string(message);
    return module;
}

// Renders up to `frames` frames of 16-bit stereo; fewer if the piece ends.
std::vector<std::int16_t> render(openmpt_module* module, std::size_t frames)
{
    std::vector<std::int16_t> samples(2 * frames);
    std::size_t done = 0;
    while (done < frames) {
        const std::size_t got = openmpt_module_read_interleaved_stereo(
            module, Rate, std::min<std::size_t>(4096, frames - done), &samples[2 * done]);
        if (got == 0)
            break;
        done += got;
    }
    samples.resize(2 * done);
    return samples;
}

// The order position the module goes on from after its end, as the file says it.
int restartPosition(const std::string& bytes) { return static_cast<unsigned char>(bytes.at(66)) | static_cast<unsigned char>(bytes.at(67)) << 8; }

std::uint64_t fnv1a(const std::vector<std::int16_t>& samples)
{
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (std::int16_t sample : samples)
        for (int shift : { 0, 8 }) {
            hash ^= (static_cast<std::uint16_t>(sample) >> shift) & 0xFF;
            hash *= 0x100000001b3u;
        }
    return hash;
}

// The largest step from one sample to the next on either side, in [from, to).
int largestStep(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to)
{
    int largest = 0;
    for (std::size_t i = 2 * from; i + 2 < 2 * to && i + 2 < samples.size(); ++i)
        largest = std::max(largest, std::abs(samples[i + 2] - samples[i]));
    return largest;
}

class MusicPiece : public testing::TestWithParam<const char*> { };

INSTANTIATE_TEST_SUITE_P(EveryPiece, MusicPiece,
                         testing::Values("title.xm", "level1.xm", "level2.xm", "level3.xm", "level4.xm", "level5.xm",
                                         "level6.xm", "level7.xm", "level8.xm", "level9.xm", "level10.xm"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

TEST_P(MusicPiece, LoadsAndRunsOneToThreeMinutesBeforeItRepeats)
{
    const std::string bytes = readPiece(GetParam());
    ASSERT_FALSE(bytes.empty()) << MusicDir << "/" << GetParam() << " is missing";
    std::string error;
    const Module module = load(bytes, &error);
    ASSERT_TRUE(module) << error;
    const char* type = openmpt_module_get_metadata(module.get(), "type");
    EXPECT_STREQ(type, "xm");
    openmpt_free_string(type);
    const double seconds = openmpt_module_get_duration_seconds(module.get());
    EXPECT_GE(seconds, 60);
    EXPECT_LE(seconds, 180);
}

// Through one whole pass and on into the loop, as the game plays it: the
// library's own interpolation, left as it is.
TEST_P(MusicPiece, PeaksAtMinusOneDbfsOrLower)
{
    const Module module = load(readPiece(GetParam()));
    ASSERT_TRUE(module);
    openmpt_module_set_repeat_count(module.get(), -1);
    const double seconds = openmpt_module_get_duration_seconds(module.get()) + 10;
    const std::vector<std::int16_t> samples = render(module.get(), static_cast<std::size_t>(seconds * Rate));
    int peak = 0;
    for (std::int16_t sample : samples)
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    const double ceiling = 32768 * std::pow(10.0, -1.0 / 20);
    EXPECT_LE(peak, ceiling) << "peak at " << 20 * std::log10(peak / 32768.0) << " dBFS";
    EXPECT_GT(peak, 32768 / 100) << "the piece is all but silent";
}

// Renders `frames` frames a few at a time and notes the frames at which the
// library's order position becomes `order`.
struct Marked {
    std::vector<std::int16_t> samples;
    std::vector<std::size_t> reached;
};

Marked renderMarking(openmpt_module* module, std::size_t frames, int order)
{
    constexpr std::size_t Step = 16;
    Marked marked;
    marked.samples.resize(2 * frames);
    int previous = openmpt_module_get_current_order(module);
    for (std::size_t done = 0; done < frames;) {
        const std::size_t got = openmpt_module_read_interleaved_stereo(module, Rate, std::min(Step, frames - done),
                                                                       &marked.samples[2 * done]);
        if (got == 0)
            break;
        done += got;
        const int now = openmpt_module_get_current_order(module);
        if (now == order && previous != order)
            marked.reached.push_back(done);
        previous = now;
    }
    return marked;
}

// After its last pattern the piece goes on from the restart position: a few
// seconds in, once what rang over from the end has died away, the second pass
// is the first pass sample for sample, and the join itself jumps no more than
// the music does anywhere else.
TEST_P(MusicPiece, LoopsBackToItsRestartWithoutAJump)
{
    const std::string bytes = readPiece(GetParam());
    const Module module = load(bytes);
    ASSERT_TRUE(module);
    openmpt_module_set_repeat_count(module.get(), -1);
    const double seconds = openmpt_module_get_duration_seconds(module.get());
    constexpr std::size_t Settle = 4 * Rate;
    constexpr std::size_t Compared = 3 * Rate;
    const std::size_t frames = static_cast<std::size_t>(seconds * Rate) + 2 * (Settle + Compared);
    const Marked pass = renderMarking(module.get(), frames, restartPosition(bytes));
    ASSERT_EQ(pass.reached.size(), 2u) << "the piece should reach its restart position once in each pass";
    const std::size_t restart = pass.reached[0];
    ASSERT_GT(restart, 0u) << "the loop should leave the intro out";
    const std::size_t approximateLoop = pass.reached[1] - restart;
    EXPECT_NEAR(static_cast<double>(pass.reached[1]), seconds * Rate, 0.001 * seconds * Rate)
        << "the loop should start again where the library says the piece ends";

    // The positions are known to a few frames; the samples say exactly where.
    const auto matches = [&](std::size_t loop) {
        const std::size_t first = 2 * (restart + Settle);
        for (std::size_t i = 0; i < 2 * Compared; ++i)
            if (std::abs(pass.samples[first + i] - pass.samples[first + 2 * loop + i]) > 1)
                return false;
        return true;
    };
    std::size_t loop = 0;
    for (std::size_t candidate = approximateLoop - 32; candidate <= approximateLoop + 32 && !loop; ++candidate)
        if (matches(candidate))
            loop = candidate;
    ASSERT_NE(loop, 0u) << "the second pass is not the first from the restart";

    const std::size_t join = restart + loop;
    const std::size_t around = Rate / 100;
    EXPECT_LE(largestStep(pass.samples, join - around, join + around), largestStep(pass.samples, 0, join - around));
}

// Rendered with nearest-sample interpolation and no dither, the title's piece
// gives these samples with Debian 12's libopenmpt. Composing the music anew
// changes them: render it again and write the new figures here.
TEST(MusicRendering, TitlePieceRendersToKnownSamples)
{
    const std::uint32_t version = openmpt_get_library_version();
    if (version >> 16 != 0x0006)
        GTEST_SKIP() << "the figures are libopenmpt 0.6's";
    const Module module = load(readPiece("title.xm"));
    ASSERT_TRUE(module);
    openmpt_module_set_render_param(module.get(), OPENMPT_MODULE_RENDER_INTERPOLATIONFILTER_LENGTH, 1);
    openmpt_module_set_repeat_count(module.get(), 0);
    const std::vector<std::int16_t> samples = render(module.get(), 200 * Rate);
    EXPECT_EQ(samples.size() / 2, 5524794u);
    EXPECT_EQ(fnv1a(samples), 9565945376944662423u);
}

} // namespace

namespace {

std::span<const std::uint8_t> asBytes(const std::string& text)
{
    return { reinterpret_cast<const std::uint8_t*>(text.data()), text.size() };
}

// The mixer's music source plays a piece on past its end, at the level the
// library gives it.
TEST(ModuleMusicTest, PlaysAPieceOnAndOn)
{
    const std::string bytes = readPiece("level10.xm");
    platform::ModuleMusic music(asBytes(bytes), "level10.xm");
    const Module probe = load(bytes);
    const auto length = static_cast<std::size_t>(openmpt_module_get_duration_seconds(probe.get()) * Rate);
    std::vector<float> left(length + 5 * Rate, 2.0f);
    std::vector<float> right(left.size(), 2.0f);
    music.render(left, right);
    const auto loudest = [](std::span<const float> part) {
        float peak = 0;
        for (float sample : part)
            peak = std::max(peak, std::abs(sample));
        return peak;
    };
    for (const std::vector<float>* out : { &left, &right }) {
        EXPECT_GT(loudest(std::span(*out).first(length)), 0.1f);
        EXPECT_LT(loudest(std::span(*out).first(length)), 1.0f);
        EXPECT_GT(loudest(std::span(*out).last(4 * Rate)), 0.1f) << "the music stopped at the piece's end";
    }
}

TEST(ModuleMusicTest, AFileThatIsNoModuleNamesItself)
{
    const std::string truncated = readPiece("title.xm").substr(0, 40);
    for (const std::string& bytes : { std::string(), std::string("not music at all"), truncated }) {
        try {
            platform::ModuleMusic music(asBytes(bytes), "/home/player/.local/share/vantor/music/title.mod");
            ADD_FAILURE() << "a broken file of " << bytes.size() << " bytes played";
        } catch (const platform::Error& error) {
            EXPECT_NE(std::string(error.what()).find("/home/player/.local/share/vantor/music/title.mod: "),
                      std::string::npos)
                << error.what();
        }
    }
}

} // namespace
