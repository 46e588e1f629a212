#pragma once

#include "game/HandlerTap.h"
#include "game/World.h"
#include "texts/Language.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A replay: one level as it was played, the events its window's handlers
// received in order, each with its time since the level began. The world has
// no chance in it, so the same events on the same level file give the same
// game. A hash of the world after every TicksPerHash frame ticks shows where
// a replay played again goes another way.
//
// The file is lines of text, each ending in "\n":
//
//   vantor-replay 1
//   version 1.4.0
//   language ru
//   level 3
//   level-count 10
//   level-file 1f0e...            hash of the level file's bytes, 16 hex digits
//   scroll 0
//   ship X Y Frame Health BarRed BarGreen BarBlue SpeedX SpeedY CanShoot Torpedoes
//   shot X Y SpeedX Frame Damage Active                  (15 lines)
//   enemy-shot X Y SpeedX Frame Damage Active            (100 lines)
//   cursors ShotCursor EnemyShotCursor
//   timers SpaceTimer FTimer MoveTimer ShootTimer         (1 on, 0 off)
//   pause-when-inactive 0|1
//   events
//   MS keydown KEY SHIFT | MS keyup KEY SHIFT | MS SpaceTimer | MS FTimer
//   MS MoveTimer | MS ShootTimer | MS keyboardlost other|own
//   hash 9a3c...                  after every TicksPerHash-th SpaceTimer line
//   end
namespace replay {

inline constexpr std::string_view MagicLine = "vantor-replay 1";
inline constexpr std::int32_t TicksPerHash = 20;
// Over five hours of events at the game's own rates; a level recorded
// longer is kept up to there.
inline constexpr std::size_t MostEvents = 1'000'000;
// Room for MostEvents lines and the header.
inline constexpr std::size_t LargestFile = 48u << 20;

// The world as a level began, beyond the enemies that its level file gives.
struct LevelStart {
    std::int32_t level = 0;
    std::int32_t levelCount = 0;
    std::int32_t scrollX = 0;
    TVantor ship;
    std::array<TShoot, PlayerShotCount> shots {};
    std::array<TShoot, EnemyShotCount> enemyShots {};
    std::uint8_t shotCursor = 1;
    std::uint8_t enemyShotCursor = 1;
    // SpaceTimer, FTimer, MoveTimer and ShootTimer: on or off.
    std::array<bool, 4> timers {};
    // The player's choice, which decides what a keyboard lost to another program does.
    bool pauseWhenInactive = false;
};

struct TimedEvent {
    std::int64_t milliseconds = 0;
    HandlerEvent event;
};

struct Replay {
    std::string version;
    texts::Language language = texts::Language::Russian;
    std::uint64_t levelFileHash = 0;
    LevelStart start;
    std::vector<TimedEvent> events;
    // After the TicksPerHash-th SpaceTimer event, the 2 x TicksPerHash-th...
    std::vector<std::uint64_t> worldHashes;
};

std::string replayText(const Replay& replay);

// Reads a replay from the file's bytes; throws platform::Error with one line
// saying what is wrong: not a replay, damaged (at which line), or cut short.
Replay readReplay(std::string_view bytes);

// Reads the file at `path` (no larger than LargestFile, a regular file) as a
// replay; throws platform::Error.
Replay readReplayFile(const std::string& path);

// Whether the two shot cursors lie where play can put them: the player's from
// 1 to 16 (16 once the pool is spent), the enemies' from 1 to 100. The reader
// refuses any other.
inline bool playableCursors(std::uint8_t shotCursor, std::uint8_t enemyShotCursor)
{
    return shotCursor >= 1 && shotCursor <= PlayerShotCount + 1 && enemyShotCursor >= 1
        && enemyShotCursor <= EnemyShotCount;
}

} // namespace replay
