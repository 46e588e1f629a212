#pragma once

#include <array>
#include <string_view>

namespace settings {

// What a key can do in the game.
enum class KeyAction { Up, Down, Left, Right, Laser, Torpedo, Pause, Continue, Title };

struct KeyActionInfo {
    KeyAction action;
    // Its key in the [keys] group.
    std::string_view key;
    // The keys it has until the player chooses others: X11 key names.
    std::string_view defaults;
};

// Every action, in the order of the enum: the one home of the default keys.
inline constexpr std::array<KeyActionInfo, 9> KeyActions { {
    { KeyAction::Up, "up", "Up KP_Up" },
    { KeyAction::Down, "down", "Down KP_Down" },
    { KeyAction::Left, "left", "Left KP_Left" },
    { KeyAction::Right, "right", "Right KP_Right" },
    { KeyAction::Laser, "laser", "space" },
    { KeyAction::Torpedo, "torpedo", "Alt_L Alt_R Meta_L Meta_R ISO_Level3_Shift" },
    { KeyAction::Pause, "pause", "p" },
    { KeyAction::Continue, "continue", "Return KP_Enter" },
    { KeyAction::Title, "title", "Escape" },
} };

constexpr const KeyActionInfo& infoOf(KeyAction action)
{
    return KeyActions[static_cast<std::size_t>(action)];
}

} // namespace settings
