/*
 * Converts scaling modes to and from their written names; nameOf indexes ScalingNames by enum
 * value, so both orders must agree.
 */
#include "platform/drawing/Scaling.h"

#include "platform/drawing/NamedChoice.h"

#include <cstddef>

namespace platform {

std::optional<Scaling> scalingNamed(std::string_view name)
{
    return choiceNamed<Scaling>(ScalingNames, name);
}

std::string_view nameOf(Scaling scaling)
{
    return ScalingNames.at(static_cast<std::size_t>(scaling));
}

} // namespace platform
