// A sound server that takes the connection and never answers: the open gives
// up on its own, a stop ends it at once, and the program's end leaves no
// thread of the sound system running, which could crash the exit.

#include "Eventually.h"
#include "SilentServer.h"

#include "platform/sound/Sound.h"
#include "platform/sound/device/PulseOutput.h"
#include "platform/sound/device/SoundDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using platform::PulseOutput;
using platform::SoundClip;
using platform::SoundDevice;

namespace {

using namespace std::chrono_literals;

void ignoreSamples(std::span<std::int16_t>) { }
void ignoreLoss() { }

const SoundClip& beep()
{
    static const SoundClip clip("beep", std::vector<std::int16_t>(4410, 8000));
    return clip;
}

} // namespace

TEST(UnansweredServerTest, OpenGivesUpAfterItsTimeLimit)
{
    SilentServer server;
    const int before = threadCount();
    PulseOutput output("sound-test");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(output.open(ignoreSamples, ignoreLoss, {}));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(PulseOutput::OpenTimeoutMs));
    EXPECT_TRUE(output.unanswered());
    EXPECT_EQ(output.error(), "the sound server did not answer");
    EXPECT_EQ(threadCount(), before);
}

TEST(UnansweredServerTest, StopEndsTheOpenAtOnce)
{
    SilentServer server;
    const int before = threadCount();
    PulseOutput output("sound-test");
    std::stop_source stop;
    bool opened = true;
    std::thread opening([&] { opened = output.open(ignoreSamples, ignoreLoss, stop.get_token()); });
    // The main loop's thread has started: the open is waiting for the server.
    ASSERT_TRUE(eventually([&] { return threadCount() == before + 2; }, 10s));
    stop.request_stop();
    opening.join();
    EXPECT_FALSE(opened);
    // Had the stop not ended it, the open would have timed out.
    EXPECT_FALSE(output.unanswered());
    EXPECT_EQ(threadCount(), before);

    // Asked to stop before it starts, it does not wait either.
    EXPECT_FALSE(output.open(ignoreSamples, ignoreLoss, stop.get_token()));
    EXPECT_FALSE(output.unanswered());
}

TEST(UnansweredServerTest, DeviceEndedWhileOpeningLeavesNoThreadAndSaysNothing)
{
    SilentServer server;
    const int before = threadCount();
    testing::internal::CaptureStderr();
    {
        SoundDevice device("sound-test");
        // The device's thread and the main loop's: the open is under way.
        ASSERT_TRUE(eventually([&] { return threadCount() == before + 2; }, 10s));
        device.play(beep());
    }
    EXPECT_EQ(threadCount(), before);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(UnansweredServerTest, DeviceStaysSilentWithOneLine)
{
    SilentServer server;
    const int before = threadCount();
    testing::internal::CaptureStderr();
    {
        SoundDevice device("sound-test");
        ASSERT_TRUE(eventually([&] { return threadCount() > before; }, 10s));
        // The open gave up and the device thread ended: the device is silent for good.
        ASSERT_TRUE(eventually([&] { return threadCount() == before; }, 10s));
        device.play(beep());
        device.play(beep());
    }
    EXPECT_EQ(threadCount(), before);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "sound-test: no sound: the sound server did not answer\n");
}
