#pragma once

#include "platform/sound/Volume.h"

namespace settings {

class SettingsGroup;

// [sound]
struct SoundSettings {
    static constexpr const char* Group = "sound";

    // volume=0-100
    platform::Volume volume;
    // mute=true|false, as --mute: no sound at all, music neither
    bool mute = false;
    // music=true|false
    bool music = true;
    // music-volume=0-100, of the volume above. The pieces then sit about
    // 10 dB under a laser, so play stays easy to follow by ear.
    platform::Volume musicVolume { 35 };

    void read(const SettingsGroup& group);
};

} // namespace settings
