// How long a sound takes from play() to the sound server's sink: plays a
// loud clip now and then through the program's sound device and reads the
// sink's monitor until it is heard. Two sets: with the output open (a clip
// every quarter second) and as the first sound after the output closed in a
// silence. Runs against the server PULSE_SERVER names. The listener asks for
// short blocks, which the sink then renders in: a device adds what it holds.
//   sound_latency MONITOR_SOURCE [PLAYS]

#include "platform/sound/Sound.h"
#include "platform/sound/device/SoundDevice.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A sample this far from silence is the clip, not noise.
constexpr int Loud = 1000;

// Reads the monitor in blocks of 1.5 ms and notes when it is first loud
// after being armed.
class Listener {
public:
    explicit Listener(const char* monitor)
    {
        const pa_sample_spec format { PA_SAMPLE_S16NE, platform::SoundClip::SampleRate, 1 };
        const pa_buffer_attr buffer { static_cast<std::uint32_t>(-1), 0, 0, 0, Block * sizeof(std::int16_t) };
        int error = 0;
        m_stream = pa_simple_new(nullptr, "sound_latency", PA_STREAM_RECORD, monitor, "listener", &format, nullptr, &buffer, &error);
        if (!m_stream) {
            std::fprintf(stderr, "sound_latency: cannot read %s: %s\n", monitor, pa_strerror(error));
            std::exit(1);
        }
        m_thread = std::thread([this] { listen(); });
    }

    ~Listener()
    {
        m_quit = true;
        m_thread.join();
        pa_simple_free(m_stream);
    }

    void arm(Clock::time_point from)
    {
        m_heardAt = Clock::time_point {};
        m_from = from;
        m_armed = true;
    }

    // Milliseconds from the arming to the first loud sample; -1 if not heard within a second.
    double waitForSound()
    {
        while (m_armed && Clock::now() - m_from < 1s)
            std::this_thread::sleep_for(200us);
        m_armed = false;
        const Clock::time_point heard = m_heardAt;
        return heard == Clock::time_point {} ? -1 : std::chrono::duration<double, std::milli>(heard - m_from).count();
    }

private:
    static constexpr std::size_t Block = 64;

    void listen()
    {
        std::vector<std::int16_t> block(Block);
        int error = 0;
        while (!m_quit) {
            if (pa_simple_read(m_stream, block.data(), block.size() * sizeof(std::int16_t), &error) < 0)
                return;
            const auto now = Clock::now();
            if (m_armed && std::any_of(block.begin(), block.end(), [](std::int16_t s) { return std::abs(int { s }) > Loud; })) {
                m_heardAt = now;
                m_armed = false;
            }
        }
    }

    pa_simple* m_stream = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_quit { false };
    std::atomic<bool> m_armed { false };
    std::atomic<Clock::time_point> m_heardAt {};
    Clock::time_point m_from {};
};

void show(const char* what, std::vector<double> delays)
{
    std::sort(delays.begin(), delays.end());
    const auto missed = std::count(delays.begin(), delays.end(), -1.0);
    // The median and the maximum of the plays that were heard.
    delays.erase(delays.begin(), delays.begin() + missed);
    if (delays.empty()) {
        std::printf("%s: none of %td plays heard\n", what, missed);
        return;
    }
    std::printf("%s: median %.1f ms, max %.1f ms over %zu plays", what, delays[delays.size() / 2], delays.back(), delays.size());
    if (missed > 0)
        std::printf(", %td more never heard", missed);
    std::printf(" (all heard:");
    for (double delay : delays)
        std::printf(" %.1f", delay);
    std::printf(")\n");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: sound_latency MONITOR_SOURCE [PLAYS]\n");
        return 2;
    }
    const int plays = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
    // A square wave at about 440 Hz, a tenth of a second long.
    std::vector<std::int16_t> square(platform::SoundClip::SampleRate / 10);
    for (std::size_t i = 0; i < square.size(); ++i)
        square[i] = (i / 50) % 2 ? 12000 : -12000;
    const platform::SoundClip clip("square", square);

    Listener listener(argv[1]);
    // A null sink with nothing to play renders two seconds at a time and
    // takes in a new stream only when that block ends: the device starts
    // once the listener's own stream has the sink rendering in short blocks.
    std::this_thread::sleep_for(2200ms);
    platform::SoundDevice device("sound_latency");
    // The device opens at once; the first set plays into the open output.
    std::this_thread::sleep_for(700ms);
    std::vector<double> open;
    std::vector<double> reopened;
    for (int i = 0; i < plays; ++i) {
        std::this_thread::sleep_for(237ms);
        listener.arm(Clock::now());
        device.play(clip);
        open.push_back(listener.waitForSound());
    }
    // The output closes after two seconds of silence; the next clip opens it.
    for (int i = 0; i < std::max(3, plays / 3); ++i) {
        std::this_thread::sleep_for(2500ms);
        listener.arm(Clock::now());
        device.play(clip);
        reopened.push_back(listener.waitForSound());
    }
    show("output open", open);
    show("first sound after a silence", reopened);
    return 0;
}
