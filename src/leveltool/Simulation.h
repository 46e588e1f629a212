#pragma once

#include "autopilot/Flight.h"

#include <cstdint>
#include <string>

namespace leveltool {

// Ten minutes of play: no level of the game comes near it, and a level that
// never ends is given up there.
inline constexpr std::int32_t TickLimit = 12000;

// A level played twice on the real frame tick: with nobody at the keys, which
// measures how long it lasts, and with the autopilot, which measures whether
// it can be won.
struct Simulation {
    std::int32_t enemies = 0;
    Flight unattended;
    Flight autopilot;
};

// Runs after each tick of either play with the ticks done and the ticks both
// plays are expected to take together.
using SimulationWatch = std::function<void(std::int64_t done, std::int64_t total)>;

// The ticks the level lasts by its last enemy's flight, at most TickLimit.
std::int32_t expectedTicks();

// Plays the level file `path`; throws platform::Error when it cannot be read.
Simulation simulateLevel(const std::string& path, const SimulationWatch& watch = {});

// One JSON object, keys in a fixed order.
std::string simulationJson(const std::string& path, const Simulation& simulation);
// A few lines for people.
std::string simulationText(const std::string& path, const Simulation& simulation);

// `text` as a JSON string, quotes included.
std::string jsonString(const std::string& text);

} // namespace leveltool
