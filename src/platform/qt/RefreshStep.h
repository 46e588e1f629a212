#pragma once

#include "platform/qt/DisplayRefreshes.h"

#include <cstdint>
#include <optional>

namespace platform {

// What the pacer does on waking where the display reports its refreshes: it
// composes the frame for the coming refresh, or waits for the frame before
// to be shown, and sleeps until the step after.
struct RefreshStep {
    // How long after a refresh its notice is looked for: the server sends it
    // as the frame goes on screen, and reading it takes a moment more.
    static constexpr std::int64_t AfterRefresh = 2'000;
    // How soon to look again for the notice of a frame still waiting.
    static constexpr std::int64_t LookAgain = 1'000;

    // The refresh the frame composed now is for; none while the frame before
    // still waits for its own.
    std::optional<std::int64_t> composeFor;
    // When to wake next, in microseconds on the steady clock.
    std::int64_t wakeAt = 0;

    // The step on waking at `now`, the refreshes `period` apart and in step
    // with the `reported` one, else with `grid`, a time of the pacer's own grid.
    static RefreshStep at(std::int64_t now, std::optional<DisplayRefreshes::Refresh> reported, std::int64_t grid,
        std::int64_t period, bool frameWaiting)
    {
        const std::int64_t origin = reported ? reported->time : grid;
        const std::int64_t coming = now < origin ? origin : origin + ((now - origin) / period + 1) * period;
        if (!frameWaiting)
            return { coming, coming + AfterRefresh };
        // The frame before is not shown yet, or its notice is still on its
        // way: looked for again soon, while there is time to compose.
        if (coming - now > period / 4)
            return { std::nullopt, now + LookAgain };
        // Too late for this refresh: it is skipped, a frame never queued behind another.
        return { std::nullopt, coming + AfterRefresh };
    }
};

} // namespace platform
