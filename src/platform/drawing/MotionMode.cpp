#include "platform/drawing/MotionMode.h"

#include <cstddef>

namespace platform {

std::optional<MotionMode> motionModeNamed(std::string_view name)
{
    for (std::size_t i = 0; i < MotionModeNames.size(); ++i)
        if (MotionModeNames[i] == name)
            return static_cast<MotionMode>(i);
    return std::nullopt;
}

std::string_view nameOf(MotionMode mode)
{
    return MotionModeNames.at(static_cast<std::size_t>(mode));
}

} // namespace platform
