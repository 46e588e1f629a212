#pragma once

#include "settings/DisplaySettings.h"
#include "settings/GameSettings.h"
#include "settings/GamepadSettings.h"
#include "settings/KeySettings.h"
#include "settings/SoundSettings.h"

#include <tuple>

namespace settings {

// Every setting of the player, each group at its defaults until read. A new
// group is a struct with its Group name and read(), as DisplaySettings, and
// one member here listed in groups().
struct Settings {
    DisplaySettings display;
    KeySettings keys;
    GameSettings game;
    SoundSettings sound;
    GamepadSettings gamepad;

    auto groups() { return std::tie(display, keys, game, sound, gamepad); }
};

} // namespace settings
