// The stream to a sound server counts the times the server ran out of
// samples: an output held from filling for longer than its buffer lasts is
// one such time.

#include "NullSinkServer.h"

#include "platform/sound/device/PulseOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

using platform::PulseOutput;

namespace {

using namespace std::chrono_literals;

TEST(PulseUnderrunTest, AnOutputHeldPastItsBufferCountsAnUnderrun)
{
    NullSinkServer server;
    if (!server.running())
        GTEST_SKIP() << "no pulseaudio to play into";
    PulseOutput output("underrun-test");
    std::atomic<long> filled = 0;
    const auto fill = [&filled](std::span<std::int16_t> out) {
        std::fill(out.begin(), out.end(), std::int16_t { 0 });
        filled += static_cast<long>(out.size());
    };
    ASSERT_TRUE(output.open(fill, [] { }, {})) << output.error();
    // A null sink that had nothing to play takes a new stream in after up to
    // two seconds; then the stream plays and is asked for more.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    long before = filled;
    while (filled < before + 44100 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    ASSERT_GE(filled, before + 44100) << "the stream never played";

    const long counted = output.underruns();
    output.lock();
    std::this_thread::sleep_for(500ms);
    output.unlock();
    while (output.underruns() == counted && std::chrono::steady_clock::now() < deadline + 5s)
        std::this_thread::sleep_for(10ms);
    EXPECT_GT(output.underruns(), counted);
    output.stop();
    output.close();
}

} // namespace
