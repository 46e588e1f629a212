#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace platform {

// How the frames that a form's handlers present reach the screen.
enum class MotionMode {
    Tick,      // each frame as it is presented, until the next
    Smooth,    // at the display's refresh, each picture between its places in the last two frames
    Predicted, // at the display's refresh, each picture ahead of its last place along its last move
};

// The names players write, in the order of the enum.
inline constexpr std::array<std::string_view, 3> MotionModeNames { "tick", "smooth", "predicted" };

std::optional<MotionMode> motionModeNamed(std::string_view name);
std::string_view nameOf(MotionMode mode);

} // namespace platform
