#pragma once

#include "platform/drawing/MotionMode.h"
#include "platform/drawing/Scaling.h"

#include <string>

namespace settings {

class SettingsGroup;

// [display]: how and where the game's windows are shown.
struct DisplaySettings {
    static constexpr const char* Group = "display";

    // scale=none|integer|fit
    platform::Scaling scale = platform::Scaling::None;
    // screen=NAME: the monitor's output name (HDMI-1); empty, the primary monitor.
    std::string screen;
    // motion=tick|smooth|predicted
    platform::MotionMode motion = platform::MotionMode::Tick;

    void read(const SettingsGroup& group);
};

} // namespace settings
