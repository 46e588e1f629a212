#pragma once

#include "platform/drawing/PngEncoder.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

// A PNG in memory, written from 0xAARRGGBB pixels, row by row.
inline std::vector<std::uint8_t> pngBytes(int width, int height, const std::vector<std::uint32_t>& argb)
{
    std::vector<std::uint8_t> rgba;
    for (std::uint32_t p : argb) {
        rgba.push_back(static_cast<std::uint8_t>(p >> 16));
        rgba.push_back(static_cast<std::uint8_t>(p >> 8));
        rgba.push_back(static_cast<std::uint8_t>(p));
        rgba.push_back(static_cast<std::uint8_t>(p >> 24));
    }
    return platform::encodePngSamples(rgba.data(), width, height, static_cast<std::size_t>(width) * 4,
                                      platform::PngSamples::Rgba);
}

// The same PNG with one byte of its image data changed, so that the data's
// check sum no longer matches.
inline std::vector<std::uint8_t> withDamagedImageData(std::vector<std::uint8_t> png)
{
    const std::uint8_t tag[] = { 'I', 'D', 'A', 'T' };
    for (std::size_t i = 0; i + 5 < png.size(); ++i)
        if (std::memcmp(&png[i], tag, 4) == 0) {
            png[i + 5] ^= 0x5A;
            return png;
        }
    throw std::runtime_error("no image data");
}
