/*
 * Converts modes to names and back through one array indexed by enum value, so both must keep the
 * same order.
 */
#include "platform/drawing/MotionMode.h"

#include "platform/drawing/NamedChoice.h"

#include <cstddef>

namespace platform {

std::optional<MotionMode> motionModeNamed(std::string_view name)
{
    return choiceNamed<MotionMode>(MotionModeNames, name);
}

std::string_view nameOf(MotionMode mode)
{
    return MotionModeNames.at(static_cast<std::size_t>(mode));
}

} // namespace platform
