#include "settings/GameSettings.h"

#include "settings/Flag.h"
#include "settings/SettingsGroup.h"

#include <string>

namespace settings {

std::optional<Language> languageNamed(std::string_view name)
{
    for (std::size_t i = 0; i < LanguageNames.size(); ++i)
        if (LanguageNames[i] == name)
            return static_cast<Language>(i);
    return std::nullopt;
}

std::string_view nameOf(Language language)
{
    return LanguageNames.at(static_cast<std::size_t>(language));
}

void GameSettings::read(const SettingsGroup& group)
{
    if (const auto text = group.text("language")) {
        if (const auto named = languageNamed(*text))
            language = *named;
        else
            group.complain("language", "'" + *text + "' is not one of ru, en");
    }
    readFlag(group, "pause-when-inactive", pauseWhenInactive);
}

} // namespace settings
