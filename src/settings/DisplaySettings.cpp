/*
 * Takes the display settings from their group of the settings file. Each key is handled alone: a
 * missing key leaves the member as it was, and a bad name is complained of and also leaves it, so
 * one wrong line does not spoil the others.
 */
#include "settings/DisplaySettings.h"

#include "settings/SettingsGroup.h"

namespace settings {

void DisplaySettings::read(const SettingsGroup& group)
{
    if (const auto text = group.text("scale")) {
        if (const auto named = platform::scalingNamed(*text))
            scale = *named;
        else
            group.complain("scale", "'" + *text + "' is not one of none, integer, fit");
    }
    // Any text is accepted here, as there is no fixed list of names to check it against.
    if (const auto text = group.text("screen"))
        screen = *text;
    if (const auto text = group.text("motion")) {
        if (const auto named = platform::motionModeNamed(*text))
            motion = *named;
        else
            group.complain("motion", "'" + *text + "' is not one of tick, smooth, predicted");
    }
}

} // namespace settings
