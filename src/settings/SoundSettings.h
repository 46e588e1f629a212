#pragma once

#include "platform/sound/Volume.h"

namespace settings {

class SettingsGroup;

// [sound]
struct SoundSettings {
    static constexpr const char* Group = "sound";

    // volume=0-100
    platform::Volume volume;
    // mute=true|false, as --mute
    bool mute = false;

    void read(const SettingsGroup& group);
};

} // namespace settings
