#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace platform {

// How a form's frame goes on the screen.
enum class Scaling {
    None,    // pixel for pixel at the window's top-left corner, the form's colour around
    Integer, // the largest whole-number scale that fits, centred, sharp, black around
    Fit,     // the largest scale that fits with the proportions kept, centred, smooth, black around
};

// The names players write, in the order of the enum.
inline constexpr std::array<std::string_view, 3> ScalingNames { "none", "integer", "fit" };

std::optional<Scaling> scalingNamed(std::string_view name);
std::string_view nameOf(Scaling scaling);

} // namespace platform
