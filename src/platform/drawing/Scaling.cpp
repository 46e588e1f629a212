#include "platform/drawing/Scaling.h"

#include <cstddef>

namespace platform {

std::optional<Scaling> scalingNamed(std::string_view name)
{
    for (std::size_t i = 0; i < ScalingNames.size(); ++i)
        if (ScalingNames[i] == name)
            return static_cast<Scaling>(i);
    return std::nullopt;
}

std::string_view nameOf(Scaling scaling)
{
    return ScalingNames.at(static_cast<std::size_t>(scaling));
}

} // namespace platform
