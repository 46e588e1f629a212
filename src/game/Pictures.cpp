#include "game/Pictures.h"

#include <cstdint>

namespace pictures {

namespace {

enum Group : std::uint32_t {
    Background = 1,
    Ship,
    Enemy,
    Blast,
    PlayerShot,
    EnemyShot,
};

constexpr std::int32_t TileWidth = 100;

// How many shots each slot has taken. Unsigned, the counts wrap round after
// 2^32 shots, long after the shot that had the same count is gone.
Table<std::uint32_t, PlayerShotCount> playerShotFills;
Table<std::uint32_t, EnemyShotCount> enemyShotFills;

std::uint32_t& fillsOf(const TShoot& slot)
{
    if (const std::int32_t index = Shots.indexOf(slot))
        return playerShotFills[index];
    return enemyShotFills[EnemyShots.indexOf(slot)];
}

} // namespace

platform::PictureId background(std::int32_t row) { return { Background, row, TileWidth }; }

platform::PictureId ship() { return { Ship, 0 }; }

platform::PictureId of(const TEnemy& enemy) { return { Enemy, Enemies.indexOf(enemy) }; }

platform::PictureId blastOf(const TEnemy& enemy) { return { Blast, Enemies.indexOf(enemy) }; }

platform::PictureId of(const TShoot& shot)
{
    if (const std::int32_t slot = Shots.indexOf(shot))
        return { PlayerShot, slot, 0, fillsOf(shot) };
    return { EnemyShot, EnemyShots.indexOf(shot), 0, fillsOf(shot) };
}

void refill(const TShoot& slot) { ++fillsOf(slot); }

} // namespace pictures
