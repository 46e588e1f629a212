#include "game/Music.h"

#include "game/Assets.h"
#include "game/OwnMusicFile.h"
#include "platform/component/Error.h"
#include "platform/component/Music.h"

#include <iostream>
#include <optional>
#include <string>

namespace {

constexpr std::int32_t PiecesForLevels = 10;

enum class Playing { Nothing, Title, Level };

Playing playing = Playing::Nothing;
std::optional<std::filesystem::path> ownMusicFolder;

// The player's own file where there is one and it plays; else the built-in piece.
void playPiece(const std::string& piece)
{
    if (ownMusicFolder) {
        try {
            if (const auto own = findOwnMusic(*ownMusicFolder, piece)) {
                platform::playMusic(own->bytes, own->path.string());
                return;
            }
        } catch (const platform::Error& error) {
            // The only error the game settles itself: the built-in piece is there to fall back on.
            std::cerr << "ProjectVantor: " << error.what() << "; the game's own " << piece << " plays instead\n";
        }
    }
    platform::playMusic(embeddedMusic(piece + ".xm"), piece);
}

std::string levelPiece(std::int32_t level)
{
    // Widened first: any 32-bit level, negative ones too, lands on 1..10.
    const std::int64_t round = (static_cast<std::int64_t>(level) - 1) % PiecesForLevels;
    return "level" + std::to_string(round < 0 ? round + PiecesForLevels + 1 : round + 1);
}

} // namespace

void LookForOwnMusicIn(std::optional<std::filesystem::path> folder) { ownMusicFolder = std::move(folder); }

void PlayTitleMusic()
{
    playPiece("title");
    playing = Playing::Title;
}

void PlayLevelMusic(std::int32_t level)
{
    playPiece(levelPiece(level));
    playing = Playing::Level;
}

void PauseLevelMusic(bool paused)
{
    if (playing == Playing::Level)
        platform::pauseMusic(paused);
}

void FadeOutLevelMusic()
{
    if (playing != Playing::Level)
        return;
    platform::fadeOutMusic(MusicFadeOut);
    playing = Playing::Nothing;
}
