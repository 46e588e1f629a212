#pragma once

#include "platform/drawing/Geometry.h"

#include <algorithm>
#include <cstdint>

namespace platform {

// A rectangle in 64-bit coordinates, so that a 32-bit position plus a 32-bit
// size never overflows while a drawing is being clipped.
struct ClipRect {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;

    static ClipRect of(const Rect& r) { return { r.left, r.top, r.right, r.bottom }; }
    static ClipRect sized(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height)
    {
        return { x, y, x + width, y + height };
    }

    bool empty() const { return left >= right || top >= bottom; }
    std::int64_t width() const { return right - left; }
    std::int64_t height() const { return bottom - top; }

    ClipRect intersect(const ClipRect& o) const
    {
        return { std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom) };
    }
    ClipRect moved(std::int64_t dx, std::int64_t dy) const { return { left + dx, top + dy, right + dx, bottom + dy }; }

    // Only for a rectangle already clipped to a surface, whose values fit in 32 bits.
    Rect toRect() const
    {
        return { static_cast<std::int32_t>(left), static_cast<std::int32_t>(top), static_cast<std::int32_t>(right),
            static_cast<std::int32_t>(bottom) };
    }
};

} // namespace platform
