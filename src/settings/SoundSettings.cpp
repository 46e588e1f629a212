#include "settings/SoundSettings.h"

#include "settings/Flag.h"
#include "settings/SettingsGroup.h"

#include <charconv>
#include <string>

namespace settings {

void SoundSettings::read(const SettingsGroup& group)
{
    if (const auto text = group.text("volume")) {
        int percent = -1;
        const char* end = text->data() + text->size();
        const auto [stop, error] = std::from_chars(text->data(), end, percent);
        if (error == std::errc() && stop == end && percent >= 0 && percent <= platform::Volume::Full)
            volume = platform::Volume(percent);
        else
            group.complain("volume", "'" + *text + "' is not a whole number from 0 to 100");
    }
    readFlag(group, "mute", mute);
}

} // namespace settings
