// How evenly a 50 ms timer fires on the Qt backend while every event runs the
// real frame tick of the game window, which composes a frame and shows it.
// Runs in a working folder that holds Levels/LevVTR1.lvl; prints the median
// and 99th percentile of the intervals between events and the drift of the
// whole run against the nominal 50 ms per event, and how long the frame tick
// itself took, which tells the tick's own cost from the waiting for the CPU.

#include "game/UnitVantor.h"
#include "platform/component/Application.h"
#include "platform/component/Timer.h"
#include "platform/qt/QtBackend.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Interval = 50;
constexpr std::size_t Ticks = 400;

double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

} // namespace

int main(int argc, char** argv)
{
    platform::QtBackend backend(argc, argv, "Vantor", "vantor");
    // The frame tick's sounds play as in the game, unless VANTOR_MUTE is set.
    if (!SoundMutedByEnvironment())
        backend.enableSound("frame_timer_spread");
    platform::Application application(backend, "Frametimerspread");
    application.createForm(Form1);

    // The game window as a start from the title shows it: a new world and level 1.
    Level = 1;
    LevelCount = 10;
    Form1->show();
    // The frame tick runs from the measuring timer instead of its own.
    Form1->SpaceTimer.setEnabled(false);

    std::vector<Clock::time_point> stamps;
    stamps.reserve(Ticks + 1);
    std::vector<double> tickTimes;
    tickTimes.reserve(Ticks + 1);
    platform::Timer timer;
    timer.setInterval(Interval);
    timer.onTimer = [&] {
        stamps.push_back(Clock::now());
        Form1->SpaceTimerTimer();
        tickTimes.push_back(milliseconds(Clock::now() - stamps.back()));
        if (stamps.size() == Ticks + 1)
            application.terminate();
    };
    timer.setEnabled(true);
    application.run();

    if (stamps.size() != Ticks + 1) {
        std::fprintf(stderr, "frame_timer_spread: only %zu events\n", stamps.size());
        return 1;
    }
    std::vector<double> intervals;
    for (std::size_t i = 1; i < stamps.size(); ++i)
        intervals.push_back(milliseconds(stamps[i] - stamps[i - 1]));
    const double total = milliseconds(stamps.back() - stamps.front());
    const double nominal = Interval * static_cast<double>(Ticks);
    std::printf("timer intervals over %zu ticks: median %.2f ms, 99th percentile %.2f ms, min %.2f ms, max %.2f ms\n",
        Ticks, percentile(intervals, 0.5), percentile(intervals, 0.99), *std::min_element(intervals.begin(), intervals.end()),
        *std::max_element(intervals.begin(), intervals.end()));
    std::printf("drift: %.1f ms for %.0f ms nominal (%+.3f%%)\n", total - nominal, nominal, 100.0 * (total - nominal) / nominal);
    std::printf("the frame tick itself: median %.2f ms, 99th percentile %.2f ms\n", percentile(tickTimes, 0.5), percentile(tickTimes, 0.99));
    return 0;
}
