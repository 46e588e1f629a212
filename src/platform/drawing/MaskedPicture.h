#pragma once

#include "platform/drawing/Color.h"

#include <cstdint>
#include <vector>

namespace platform {

// A full-colour picture with a 1-bit mask: opaque[i] is 1 where pixels[i] is
// drawn and 0 where it is masked. Row-major, width x height.
struct MaskedPicture {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
    std::vector<std::uint8_t> opaque;
};

} // namespace platform
