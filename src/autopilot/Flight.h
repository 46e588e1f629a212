#pragma once

#include "autopilot/GameRun.h"

#include <cstdint>
#include <functional>

// What one play of a level came to.
struct Flight {
    std::int32_t enemies = 0;
    // Frame ticks played: to the level's end, the ship's loss or the limit.
    std::int32_t ticks = 0;
    std::int32_t enemyShots = 0;
    std::int32_t health = 0;
    // 0 when nothing ever harmed the ship.
    std::int32_t firstDamageTick = 0;
    std::int32_t lostAtTick = 0;
    bool ended = false;

    bool won() const { return ended && health > 0; }
};

// Runs after each frame tick with the number of ticks played so far.
using TickWatch = std::function<void(std::int32_t tick)>;

// Plays the level just started in `run` with the autopilot at the keys, on
// the game's timers, until the level ends, the ship is lost or `tickLimit`
// ticks have passed.
Flight flyWithAutopilot(GameRun& run, std::int32_t tickLimit, const TickWatch& watch = {});

// Plays the level just started in `run` with nobody at the keys. The tick is
// run on after the ship is lost, since only the last enemy of the file decides
// when the level ends; it stops there or after `tickLimit` ticks.
Flight flyUnattended(GameRun& run, std::int32_t tickLimit, const TickWatch& watch = {});
