#pragma once

#include "game/World.h"

#include <cstdint>

// The tick at whose end an enemy has passed x -100, from its file values:
// nothing changes an enemy's horizontal speed.
inline std::int64_t leavingTick(const TEnemy& enemy)
{
    const std::int64_t beyondEdge = std::int64_t { enemy.X } + 101;
    const std::int64_t speed = -std::int64_t { enemy.SpeedX };
    return (beyondEdge + speed - 1) / speed;
}
