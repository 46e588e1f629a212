/*
 * Takes the game's settings from their group and gives the file's code for a language. Missing or
 * wrong keys leave the members as they were, so the defaults or earlier values stand.
 */
#include "settings/GameSettings.h"

#include "settings/Flag.h"
#include "settings/SettingsGroup.h"

#include <string>

namespace settings {

std::string_view nameOf(texts::Language language)
{
    for (const auto& [known, code] : texts::LanguageCodes)
        if (known == language)
            return code;
    // Reached only for a language that the table does not list; the caller then gets an empty
    // code.
    return {};
}

void GameSettings::read(const SettingsGroup& group)
{
    if (const auto text = group.text("language")) {
        if (const auto named = texts::languageCalled(*text))
            language = *named;
        else
            group.complain("language", "'" + *text + "' is not one of ru, en");
    }
    readFlag(group, "pause-when-inactive", pauseWhenInactive);
    readFlag(group, "replays", replays);
}

} // namespace settings
