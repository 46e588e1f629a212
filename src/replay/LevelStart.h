#pragma once

#include "game/UnitVantor.h"
#include "replay/ReplayFile.h"

namespace replay {

// The world as it is now, beyond the level's enemies: what a level carries
// over from the play before it (ship, shot slots, timers) as it begins, and
// the player's choice of pausing when another program takes the keyboard.
LevelStart currentStart(const TForm1& form);

// Puts that world back, over a level just loaded.
void restoreStart(TForm1& form, const LevelStart& start);

} // namespace replay
