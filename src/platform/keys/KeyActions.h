#pragma once

#include "platform/component/Keys.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

// What a key can do in the game.
enum class KeyAction { Up, Down, Left, Right, Laser, Torpedo, Pause, Continue, Title };

struct KeyActionInfo {
    KeyAction action;
    // Its key in the settings file's [keys] group.
    std::string_view key;
    // The keys it has until the player chooses others: X11 key names.
    std::string_view defaults;
    // The virtual-key code the game gets, whichever key is bound.
    std::uint16_t code;
};

// Every action, in the order of the enum: the one home of the default keys.
inline constexpr std::array<KeyActionInfo, 9> KeyActions { {
    { KeyAction::Up, "up", "Up KP_Up", KeyUp },
    { KeyAction::Down, "down", "Down KP_Down", KeyDown },
    { KeyAction::Left, "left", "Left KP_Left", KeyLeft },
    { KeyAction::Right, "right", "Right KP_Right", KeyRight },
    { KeyAction::Laser, "laser", "space", KeySpace },
    { KeyAction::Torpedo, "torpedo", "Alt_L Alt_R Meta_L Meta_R ISO_Level3_Shift", KeyAlt },
    { KeyAction::Pause, "pause", "p", KeyP },
    { KeyAction::Continue, "continue", "Return KP_Enter", KeyEnter },
    { KeyAction::Title, "title", "Escape", KeyEscape },
} };

constexpr const KeyActionInfo& infoOf(KeyAction action)
{
    return KeyActions[static_cast<std::size_t>(action)];
}

} // namespace platform
