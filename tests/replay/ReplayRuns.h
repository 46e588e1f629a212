#pragma once

#include "TempFolder.h"
#include "autopilot/Flight.h"
#include "autopilot/GameRun.h"
#include "replay/ReplayFile.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A working folder with the shipped level files, as the launcher makes it.
class ShippedFolder : public TempFolder {
public:
    ShippedFolder();
};

// What a run left: its replays, and what a player saw and the world was.
struct Played {
    std::vector<replay::Replay> replays;
    // The world's hash after every frame tick.
    std::vector<std::uint64_t> tickHashes;
    // The game window's picture at the end.
    std::vector<std::uint32_t> window;
    // Played again: the first second whose world was not the replay's.
    std::optional<std::int64_t> divergedAt;
};

// The game window on a screen the size of its frame, recording; `play`
// drives it and returns when done. Whoever takes the game run's afterTick
// calls `tickDone` after each tick in its place.
using TickDone = std::function<void(std::int32_t)>;
Played recordRun(const std::function<void(GameRun&, const TickDone& tickDone)>& play);

// A level of the working folder flown by the autopilot from its start,
// recorded, and how the flight went.
struct AutopilotRun {
    Played played;
    Flight flight;
};
AutopilotRun recordAutopilotRun(std::int32_t level);

// The replay played again headless after a trip through its file's text.
Played playAgain(const replay::Replay& replay);

// The pixels of the window's surface.
std::vector<std::uint32_t> windowPixels(const TForm1& form);
