/*
 * Flattens a Settings into group, key and value texts, and picks out of one such list what differs
 * from another. Both work on the text as it would stand in the file, so two settings count as
 * equal exactly when they would be written alike.
 */
#include "settings/SettingsText.h"

#include "settings/Flag.h"

#include <algorithm>

namespace settings {

std::vector<SettingText> textsOf(const Settings& settings)
{
    std::vector<SettingText> texts {
        { DisplaySettings::Group, "scale", std::string(platform::nameOf(settings.display.scale)) },
        { DisplaySettings::Group, "screen", settings.display.screen },
        { DisplaySettings::Group, "motion", std::string(platform::nameOf(settings.display.motion)) },
    };
    for (const KeyActionInfo& info : KeyActions)
        texts.push_back({ KeySettings::Group, std::string(info.key), settings.keys[info.action].text() });
    texts.push_back({ GameSettings::Group, "language", std::string(nameOf(settings.game.language)) });
    texts.push_back({ GameSettings::Group, "pause-when-inactive", std::string(flagText(settings.game.pauseWhenInactive)) });
    texts.push_back({ GameSettings::Group, "replays", std::string(flagText(settings.game.replays)) });
    // Only the digits, with no percent sign: the reader takes nothing but a whole number, so "35
    // %" would be refused.
    texts.push_back({ SoundSettings::Group, "volume", std::to_string(settings.sound.volume.percent()) });
    texts.push_back({ SoundSettings::Group, "mute", std::string(flagText(settings.sound.mute)) });
    texts.push_back({ SoundSettings::Group, "music", std::string(flagText(settings.sound.music)) });
    texts.push_back({ SoundSettings::Group, "music-volume", std::to_string(settings.sound.musicVolume.percent()) });
    texts.push_back({ GamepadSettings::Group, "rumble", std::string(flagText(settings.gamepad.rumble)) });
    return texts;
}

std::vector<SettingText> changedTexts(const std::vector<SettingText>& shown, const std::vector<SettingText>& chosen)
{
    std::vector<SettingText> changed;
    // Group, key and value are compared together: with volume 50 shown and 60 chosen, the entry
    // with 60 is kept. An entry found only in `shown` is not reported, and the order of `chosen`
    // stays.
    std::copy_if(chosen.begin(), chosen.end(), std::back_inserter(changed),
        [&](const SettingText& text) { return std::find(shown.begin(), shown.end(), text) == shown.end(); });
    return changed;
}

} // namespace settings
