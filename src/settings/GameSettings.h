#pragma once

#include "texts/Language.h"

#include <string_view>

namespace settings {

class SettingsGroup;

// The code that names `language` in the file.
std::string_view nameOf(texts::Language language);

// [game]: how the game speaks and behaves.
struct GameSettings {
    static constexpr const char* Group = "game";

    // language=ru|en
    texts::Language language = texts::Language::Russian;
    // pause-when-inactive=true|false: pause when another program takes the keyboard.
    bool pauseWhenInactive = false;
    // replays=true|false: keep a replay of every level played.
    bool replays = true;

    void read(const SettingsGroup& group);
};

} // namespace settings
