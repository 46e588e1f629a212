#pragma once

namespace settings {

class SettingsGroup;

// [gamepad]
struct GamepadSettings {
    static constexpr const char* Group = "gamepad";

    // rumble=true|false: the pad shakes where the game would.
    bool rumble = true;

    void read(const SettingsGroup& group);
};

} // namespace settings
