#pragma once

#include "platform/drawing/Bitmap.h"
#include "platform/drawing/MaskedPicture.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace platform {

// Decodes a PNG; pixels with alpha of 128 or more are opaque, the rest masked.
// Throws Error on anything that is not a readable PNG.
MaskedPicture decodePng(std::span<const std::uint8_t> bytes);

// Decodes a baseline JFIF JPEG through libjpeg into a new bitmap. A corrupt
// or truncated file throws Error; libjpeg never ends the process.
std::unique_ptr<Bitmap> decodeJpeg(std::span<const std::uint8_t> bytes);

// Encodes a bitmap as an 8-bit RGB PNG through libpng. Throws Error.
std::vector<std::uint8_t> encodePng(const Bitmap& picture);

} // namespace platform
