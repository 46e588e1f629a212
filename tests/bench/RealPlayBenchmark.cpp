// Frame ticks of real play, as a distribution: the ten levels of the working
// folder's Levels and a busy level, each played by the autopilot on a full
// screen. Prints, per set, the median and the 99th-percentile tick in CPU
// time, over a plain memcpy of one 1300 x 800 frame measured in the same run.
//   real_play_bench BUSY_LEVEL_FILE   (run in a copy of the game's data folder)

#include "FrameMemcpyTime.h"

#include "autopilot/Flight.h"
#include "autopilot/GameRun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t ShippedLevels = 10;
// Enough for any shipped level to end.
constexpr std::int32_t LevelTickLimit = 6000;
// A minute of play: the busy level's enemies have all come and most are gone.
constexpr std::int32_t BusyTickLimit = 1200;
constexpr platform::Size Screen { 1920, 1080 };

// Adds the CPU time of each frame tick played in `run` to `ticks`.
void timeTicks(GameRun& run, std::vector<double>& ticks)
{
    auto tick = run.form().SpaceTimer.onTimer;
    run.form().SpaceTimer.onTimer = [tick, &ticks] {
        const double begin = threadCpuMicroseconds();
        tick();
        ticks.push_back(threadCpuMicroseconds() - begin);
    };
}

// The value below which `share` of the ticks lie, by nearest rank.
double percentile(std::vector<double> ticks, double share)
{
    const auto rank = static_cast<std::size_t>(share * static_cast<double>(ticks.size()) + 0.999999);
    const auto at = ticks.begin() + static_cast<std::ptrdiff_t>(std::clamp<std::size_t>(rank, 1, ticks.size()) - 1);
    std::nth_element(ticks.begin(), at, ticks.end());
    return *at;
}

void report(const char* name, const std::vector<double>& ticks, double copy)
{
    if (ticks.empty()) {
        std::printf("%s: no tick played\n", name);
        return;
    }
    const double median = percentile(ticks, 0.5);
    const double p99 = percentile(ticks, 0.99);
    std::printf("%s, %zu ticks: median %.0f us = %.2f x frame memcpy, 99th percentile %.0f us = %.2f x frame memcpy\n", name,
        ticks.size(), median, median / copy, p99, p99 / copy);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s BUSY_LEVEL_FILE (in a copy of the game's data folder)\n", argv[0]);
        return 2;
    }
    std::vector<double> levels;
    std::int32_t won = 0;
    for (std::int32_t level = 1; level <= ShippedLevels; ++level) {
        GameRun run(Screen);
        timeTicks(run, levels);
        run.start(level, ShippedLevels);
        won += flyWithAutopilot(run, LevelTickLimit).won() ? 1 : 0;
    }
    std::vector<double> busy;
    {
        GameRun run(Screen);
        timeTicks(run, busy);
        run.startFile(argv[1]);
        flyWithAutopilot(run, BusyTickLimit);
    }
    const double copy = frameMemcpyMicroseconds();
    std::printf("frame memcpy %.0f us (CPU time)\n", copy);
    report(("ten levels (" + std::to_string(won) + " won)").c_str(), levels, copy);
    report("busy level", busy, copy);
    return EXIT_SUCCESS;
}
