#pragma once

#include "platform/component/Rumble.h"

#include <cstdint>

namespace platform {

// How hard a pad's two motors run, and for how long.
struct RumblePattern {
    std::uint16_t low;  // the heavy, slow motor
    std::uint16_t high; // the light, fast one
    std::uint32_t milliseconds;
};

// A knock is short and light; a loss shakes hard and long enough to be felt
// through the explosion's sound.
constexpr RumblePattern patternOf(Rumble kind)
{
    return kind == Rumble::Short ? RumblePattern { 0x4000, 0xC000, 150 } : RumblePattern { 0xFFFF, 0xA000, 700 };
}

} // namespace platform
