#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// What each pixel handed to encodePngSamples holds: 8-bit red, green and
// blue, and for Rgba 8-bit alpha after them.
enum class PngSamples { Rgb, Rgba };

// Encodes `height` rows of `width` pixels as a PNG through libpng; a row
// starts every `rowBytes` bytes of `samples`. The one PNG writer of the
// programs, the tools and the tests. Throws Error.
std::vector<std::uint8_t> encodePngSamples(
    const std::uint8_t* samples, int width, int height, std::size_t rowBytes, PngSamples kind);

} // namespace platform
