#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>

// The game's music: a piece for the title and one for each level, built in,
// or the player's own module of the same name where one is found.

// How long the music of a level takes to fade out at its end or the ship's loss.
inline constexpr std::chrono::milliseconds MusicFadeOut { 1000 };

// Where the player's own modules are looked for ("title.*", "level1.*" ...
// "level10.*"); with none (as at the start), only the built-in pieces play.
void LookForOwnMusicIn(std::optional<std::filesystem::path> folder);

// The title's piece, from its start.
void PlayTitleMusic();
// The piece of level `level`, from its start: level n plays "level<n>", and
// levels past the tenth take the pieces round again.
void PlayLevelMusic(std::int32_t level);
// Holds or resumes the level's piece with play; nothing once it has faded.
void PauseLevelMusic(bool paused);
// At a level's end or the ship's loss; the title's piece plays on.
void FadeOutLevelMusic();
