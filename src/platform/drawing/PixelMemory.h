#pragma once

#include "platform/drawing/Color.h"

#include <cstddef>

namespace platform {

// Pixel memory that a bitmap uses in place of its own: for a form's surface,
// memory the window system reads directly. It holds at least the pixels of
// the size it was made for and stays at the same address while it lives.
// Drawing recorded on the bitmap's canvas is not in it until drawn: whoever
// reads it directly sees only what was drawn (see Canvas::recording).
class PixelMemory {
public:
    virtual ~PixelMemory() = default;
    virtual Pixel* pixels() = 0;
    virtual std::size_t pixelCount() const = 0;
};

} // namespace platform
