/*
 * Decodes the sound effects once into a shared table and plays them by their place in it.
 * LoadSounds fills the table early through clips(); without that call the first PlaySound would do
 * the decoding.
 */
#include "game/Sounds.h"

#include "game/Assets.h"
#include "platform/sound/Sound.h"

#include <array>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

// In the order of Sound; each is the built-in file <name>.wav.
constexpr std::array<const char*, 10> SoundNames {
    "laser", "torpedo", "enemy-hit", "enemy-destroyed", "enemy-shot",
    "ship-hit", "ship-lost", "level-done", "all-levels-done", "title-click",
};

std::vector<platform::SoundClip> decodeAll()
{
    std::vector<platform::SoundClip> clips;
    for (const char* name : SoundNames)
        clips.push_back(platform::decodeWav(embeddedAsset(std::string(name) + ".wav"), name));
    return clips;
}

const std::vector<platform::SoundClip>& clips()
{
    // Initialised on the first call alone; if decodeAll throws, the next call tries again.
    static const std::vector<platform::SoundClip> decoded = decodeAll();
    return decoded;
}

} // namespace

void LoadSounds() { clips(); }

bool SoundMutedByEnvironment()
{
    const char* value = std::getenv("VANTOR_MUTE");
    return value && *value && std::string_view(value) != "0";
}

// The enumerator is the index: Sound::EnemyHit is 2 and takes "enemy-hit", so both lists must keep
// the same order and length.
void PlaySound(Sound sound) { platform::playSound(clips()[static_cast<std::size_t>(sound)]); }
