#pragma once

#include <cstdint>

namespace platform {

// One pixel of a surface: 0xFFRRGGBB, the layout a 32-bit RGB image has on screen.
using Pixel = std::uint32_t;

// Each component keeps its low 8 bits, so any int is a valid argument.
constexpr Pixel rgb(int red, int green, int blue)
{
    return 0xFF000000u | (static_cast<std::uint32_t>(red) & 0xFFu) << 16
        | (static_cast<std::uint32_t>(green) & 0xFFu) << 8 | (static_cast<std::uint32_t>(blue) & 0xFFu);
}

constexpr int redOf(Pixel p) { return static_cast<int>(p >> 16 & 0xFFu); }
constexpr int greenOf(Pixel p) { return static_cast<int>(p >> 8 & 0xFFu); }
constexpr int blueOf(Pixel p) { return static_cast<int>(p & 0xFFu); }

constexpr Pixel clBlack = rgb(0, 0, 0);
constexpr Pixel clWhite = rgb(255, 255, 255);
// The desktop's button-face colour.
constexpr Pixel clBtnFace = rgb(240, 240, 240);

} // namespace platform
