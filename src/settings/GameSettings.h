#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace settings {

class SettingsGroup;

// The language of every text the player sees.
enum class Language { Russian, English };

// The names players write, in the order of the enum.
inline constexpr std::array<std::string_view, 2> LanguageNames { "ru", "en" };

std::optional<Language> languageNamed(std::string_view name);
std::string_view nameOf(Language language);

// [game]: how the game speaks and behaves.
struct GameSettings {
    static constexpr const char* Group = "game";

    // language=ru|en
    Language language = Language::Russian;
    // pause-when-inactive=true|false: pause when another program takes the keyboard.
    bool pauseWhenInactive = false;

    void read(const SettingsGroup& group);
};

} // namespace settings
