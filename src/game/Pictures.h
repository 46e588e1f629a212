#pragma once

#include "game/World.h"
#include "platform/drawing/PictureId.h"

#include <cstdint>

// Who each picture of a frame is, so that a frame shown between two ticks
// finds it again: an object's picture carries its table and slot.
namespace pictures {

// A row of the background's tiles, which repeat every tile width across.
platform::PictureId background(std::int32_t row);
platform::PictureId ship();
platform::PictureId of(const TEnemy& enemy);
// An enemy's explosion, apart from the enemy itself.
platform::PictureId blastOf(const TEnemy& enemy);
// A player shot or an enemy shot by its slot and the shot the slot holds.
platform::PictureId of(const TShoot& shot);
// `slot` takes a new shot: its picture is no longer the shot's before.
void refill(const TShoot& slot);

} // namespace pictures
