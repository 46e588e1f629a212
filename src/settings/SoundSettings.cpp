/*
 * Reads the sound group's keys one by one, each independently, so a bad value for one leaves the
 * others unaffected.
 */
#include "settings/SoundSettings.h"

#include "settings/Flag.h"
#include "settings/SettingsGroup.h"

#include <charconv>
#include <string>
#include <string_view>

namespace settings {

namespace {

// Reads key=0-100 into `volume`; anything else is told and leaves it.
void readVolume(const SettingsGroup& group, std::string_view key, platform::Volume& volume)
{
    const auto text = group.text(key);
    if (!text)
        return;
    int percent = -1;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, percent);
    // from_chars stops at the first character that is no digit, so "80%" gives 80 but is refused
    // because `stop` is not the end. An empty text or a number too big for int sets `error`.
    if (error == std::errc() && stop == end && percent >= 0 && percent <= platform::Volume::Full)
        volume = platform::Volume(percent);
    else
        group.complain(key, "'" + *text + "' is not a whole number from 0 to 100");
}

} // namespace

void SoundSettings::read(const SettingsGroup& group)
{
    readVolume(group, "volume", volume);
    readFlag(group, "mute", mute);
    readFlag(group, "music", music);
    readVolume(group, "music-volume", musicVolume);
}

} // namespace settings
