#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace leveltool {

// A replay played again headless, as fast as it goes.
struct ReplayOutcome {
    std::int32_t level = 0;
    std::int64_t ticks = 0;
    // "won", "lost", or "stopped" where the run was left before either.
    std::string result;
    std::int32_t health = 0;
    std::int32_t torpedoes = 0;
    // The first second at whose end the world was not the run's.
    std::optional<std::int64_t> divergedAt;
};

// Plays the replay file at `path` on the level files of the working folder;
// throws platform::Error when it cannot: not a readable replay, another
// version, or a level file changed since the run.
ReplayOutcome checkReplay(const std::string& path);

// One line for people: level, ticks, result, health and torpedoes.
std::string outcomeText(const ReplayOutcome& outcome);

} // namespace leveltool
