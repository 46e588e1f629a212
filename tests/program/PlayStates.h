#pragma once

#include "GameProgram.h"

// The five states of the game window as the keys see them.
enum class PlayState {
    Playing,
    Paused,
    ShipLost,
    LevelDone,
    GameDone,
};
const char* nameOf(PlayState state);

// Reaches each state from the title: level 3 of 10 for the first four, the
// last level, 10 of 10, for the game done. Level 4 is waiting to be played.
class PlayStates : public GameProgram {
protected:
    void reach(PlayState state);
    // Moves the ship and fires a torpedo, so that a level start can be seen.
    void disturb();
};
