#pragma once

#include "settings/DisplaySettings.h"

#include <tuple>

namespace settings {

// Every setting of the player, each group at its defaults until read. A new
// group is a struct with its Group name and read(), as DisplaySettings, and
// one member here listed in groups().
struct Settings {
    DisplaySettings display;

    auto groups() { return std::tie(display); }
};

} // namespace settings
