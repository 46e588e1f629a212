// The sound device's whole life on SDL's dummy driver, which plays into
// nothing on a thread of its own: a clip is heard, the output closes after
// the silence that follows, the next clip opens it again, and the end closes
// it and stops every thread. Run under the thread sanitizer as well.

#include "Eventually.h"
#include "SilentServer.h"

#include "platform/sound/Sound.h"
#include "platform/sound/device/SdlOutput.h"
#include "platform/sound/device/SoundDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

using platform::AudioOutput;
using platform::SdlOutput;
using platform::SoundClip;
using platform::SoundDevice;

namespace {

// What the test sees of the output, from the threads that use it.
struct Watch {
    std::atomic<int> opens = 0;
    std::atomic<int> closes = 0;
    std::atomic<long> loudSamples = 0;
    // The output tells, from its own thread, that the sound system dropped it.
    std::atomic<bool> loseNext = false;
    std::atomic<bool> destroyed = false;
};

// The real SDL output, watched.
class WatchedOutput final : public AudioOutput {
public:
    explicit WatchedOutput(std::shared_ptr<Watch> watch)
        : m_watch(std::move(watch))
        , m_output("sound-test")
    {
    }
    ~WatchedOutput() override { m_watch->destroyed = true; }

    bool open(Fill fill, Lost lost, std::stop_token stop) override
    {
        auto watched = [watch = m_watch, fill = std::move(fill), lost = std::move(lost)](std::span<std::int16_t> out) {
            fill(out);
            watch->loudSamples += std::count_if(out.begin(), out.end(), [](std::int16_t s) { return s != 0; });
            if (watch->loseNext.exchange(false))
                lost();
        };
        const bool opened = m_output.open(std::move(watched), [] { }, stop);
        if (opened)
            ++m_watch->opens;
        return opened;
    }
    void lock() override { m_output.lock(); }
    void unlock() override { m_output.unlock(); }
    void stop() override { m_output.stop(); }
    void close() override
    {
        m_output.close();
        ++m_watch->closes;
    }
    const std::string& error() const override { return m_output.error(); }

private:
    std::shared_ptr<Watch> m_watch;
    SdlOutput m_output;
};

// What a beep gives the output: its samples on both sides.
constexpr long BeepSamples = 2205 * AudioOutput::ChannelCount;

const SoundClip& beep()
{
    static const SoundClip clip("beep", std::vector<std::int16_t>(2205, 8000));
    return clip;
}

class SoundDeviceCycleTest : public testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    SoundDevice::OutputMaker maker()
    {
        return [watch = watch] { return std::make_unique<WatchedOutput>(watch); };
    }

    std::shared_ptr<Watch> watch = std::make_shared<Watch>();
};

} // namespace

TEST_F(SoundDeviceCycleTest, PlaysClosesWhenSilentOpensAgainAndEndsClosed)
{
    testing::internal::CaptureStderr();
    {
        SoundDevice device("sound-test", maker());
        ASSERT_TRUE(eventually([&] { return watch->opens == 1; }));
        device.play(beep());
        ASSERT_TRUE(eventually([&] { return watch->loudSamples >= BeepSamples; }));
        EXPECT_EQ(watch->loudSamples, BeepSamples);

        ASSERT_TRUE(eventually([&] { return watch->closes == 1; }));
        EXPECT_EQ(watch->opens, 1);
        EXPECT_FALSE(watch->destroyed);

        device.play(beep());
        ASSERT_TRUE(eventually([&] { return watch->loudSamples >= 2 * BeepSamples; }));
        EXPECT_EQ(watch->opens, 2);
        device.play(beep());
    }
    // The last clip was let finish, then the output was closed and freed.
    EXPECT_EQ(watch->loudSamples, 3 * BeepSamples);
    EXPECT_EQ(watch->closes, 2);
    EXPECT_TRUE(watch->destroyed);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(SoundDeviceCycleTest, LostOutputIsClosedAndTheNextClipOpensItAgain)
{
    SoundDevice device("sound-test", maker());
    ASSERT_TRUE(eventually([&] { return watch->opens == 1; }));
    watch->loseNext = true;
    ASSERT_TRUE(eventually([&] { return watch->closes == 1; }));

    device.play(beep());
    ASSERT_TRUE(eventually([&] { return watch->loudSamples >= BeepSamples; }));
    EXPECT_EQ(watch->opens, 2);
}

TEST_F(SoundDeviceCycleTest, EndingAtOnceLeavesNoThreadBehind)
{
    const int before = threadCount();
    for (int round = 0; round < 3; ++round) {
        SoundDevice device("sound-test", maker());
        device.play(beep());
        device.play(beep());
    }
    EXPECT_EQ(watch->opens, watch->closes);
    EXPECT_EQ(threadCount(), before);
}
