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

} // namespace

platform::PictureId background(std::int32_t row) { return { Background, row, TileWidth }; }

platform::PictureId ship() { return { Ship, 0 }; }

platform::PictureId of(const TEnemy& enemy) { return { Enemy, Enemies.indexOf(enemy) }; }

platform::PictureId blastOf(const TEnemy& enemy) { return { Blast, Enemies.indexOf(enemy) }; }

platform::PictureId of(const TShoot& shot)
{
    if (const std::int32_t slot = Shots.indexOf(shot))
        return { PlayerShot, slot };
    return { EnemyShot, EnemyShots.indexOf(shot) };
}

} // namespace pictures
