#pragma once

// The game's sound effects, one for each event of play that is heard.
enum class Sound {
    Laser,
    Torpedo,
    EnemyHit,
    EnemyDestroyed,
    EnemyShot,
    ShipHit,
    ShipLost,
    LevelDone,
    AllLevelsDone,
    TitleClick,
};

// Decodes the built-in sound files; done by the game window when it is
// created, so that playing never allocates. Repeated calls do nothing.
void LoadSounds();

// VANTOR_MUTE with any value but "" or "0": the player wants no sound.
bool SoundMutedByEnvironment();

// Starts the effect at once; it mixes with the ones already playing.
void PlaySound(Sound sound);
