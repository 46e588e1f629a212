// Plays through the program's sound device into the sound server that
// PULSE_SERVER names, and prints the CPU time the process took a second and
// how often the server ran out of samples. Effects: a tenth of a second of a
// laser-like square wave four times a second, as with fire held. Music: a
// module on and on. Buffering: the stream's latency and request, in frames,
// in place of the ones the game asks for; or SDL's drivers with a period of
// their own (SDL_AUDIODRIVER names one; the server's log tells its underruns).
//   sound_stream SECONDS [effects] [music FILE] [buffer LATENCY REQUEST | sdl PERIOD]

#include "platform/music/ModuleMusic.h"
#include "platform/sound/Sound.h"
#include "platform/sound/device/PulseOutput.h"
#include "platform/sound/device/SdlOutput.h"
#include "platform/sound/device/SoundDevice.h"

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

int usage()
{
    std::fprintf(stderr, "usage: sound_stream SECONDS [effects] [music FILE] [buffer LATENCY REQUEST | sdl PERIOD]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    const double seconds = std::atof(argv[1]);
    bool effects = false;
    std::string musicFile;
    platform::PulseOutput::Buffering buffering = platform::PulseOutput::Chosen;
    int sdlPeriod = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "effects")
            effects = true;
        else if (word == "music" && i + 1 < argc)
            musicFile = argv[++i];
        else if (word == "buffer" && i + 2 < argc) {
            buffering.latencyFrames = static_cast<std::uint32_t>(std::atoi(argv[++i]));
            buffering.requestFrames = static_cast<std::uint32_t>(std::atoi(argv[++i]));
        } else if (word == "sdl" && i + 1 < argc)
            sdlPeriod = std::atoi(argv[++i]);
        else
            return usage();
    }

    std::vector<std::int16_t> square(platform::SoundClip::SampleRate / 10);
    for (std::size_t i = 0; i < square.size(); ++i)
        square[i] = (i / 50) % 2 ? 9000 : -9000;
    const platform::SoundClip laser("laser", square);

    std::atomic<platform::PulseOutput*> pulse = nullptr;
    platform::SoundDevice device("sound_stream", [&pulse, buffering, sdlPeriod]() -> std::unique_ptr<platform::AudioOutput> {
        if (sdlPeriod > 0)
            return std::make_unique<platform::SdlOutput>("sound_stream", static_cast<Uint16>(sdlPeriod));
        auto output = std::make_unique<platform::PulseOutput>("sound_stream", buffering);
        pulse = output.get();
        return output;
    });
    if (!musicFile.empty()) {
        std::ifstream in(musicFile, std::ios::binary);
        const std::vector<std::uint8_t> bytes { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
        device.playMusic(std::make_unique<platform::ModuleMusic>(bytes, musicFile));
    }
    // The device opens at once and, without music, closes after two seconds
    // of silence: the count starts once that is over.
    std::this_thread::sleep_for(3s);
    const double cpuBefore = cpuSeconds();
    const long underrunsBefore = pulse ? pulse.load()->underruns() : 0;
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(seconds);
    auto next = start;
    while (Clock::now() < end) {
        if (effects)
            device.play(laser);
        next += 250ms;
        std::this_thread::sleep_until(next);
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = cpuSeconds() - cpuBefore;
    const long underruns = pulse ? pulse.load()->underruns() - underrunsBefore : -1;
    if (sdlPeriod > 0)
        std::printf("%.1f s, SDL period %d frames: CPU %.2f%% of one core\n", elapsed, sdlPeriod, 100 * cpu / elapsed);
    else
        std::printf("%.1f s, latency %u frames, request %u: CPU %.2f%% of one core, %ld underruns\n", elapsed,
                    buffering.latencyFrames, buffering.requestFrames, 100 * cpu / elapsed, underruns);
    return 0;
}
