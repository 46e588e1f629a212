#pragma once

#include <png.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

// A PNG in memory, written by libpng from 0xAARRGGBB pixels, row by row.
inline std::vector<std::uint8_t> pngBytes(int width, int height, const std::vector<std::uint32_t>& argb)
{
    std::vector<std::uint8_t> rgba;
    for (std::uint32_t p : argb) {
        rgba.push_back(static_cast<std::uint8_t>(p >> 16));
        rgba.push_back(static_cast<std::uint8_t>(p >> 8));
        rgba.push_back(static_cast<std::uint8_t>(p));
        rgba.push_back(static_cast<std::uint8_t>(p >> 24));
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr))
        throw std::runtime_error(image.message);
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr))
        throw std::runtime_error(image.message);
    bytes.resize(size);
    return bytes;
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
