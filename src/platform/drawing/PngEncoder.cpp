/*
 * Turns rows of 8-bit samples into PNG bytes in memory with libpng's simplified API, whose
 * failures come back as a zero result and a message that is thrown as Error.
 */
#include "platform/drawing/PngEncoder.h"
#include "platform/component/Error.h"

#include <png.h>

#include <cstring>
#include <limits>
#include <string>

namespace platform {

std::vector<std::uint8_t> encodePngSamples(
    const std::uint8_t* samples, int width, int height, std::size_t rowBytes, PngSamples kind)
{
    // libpng counts a row's stride in samples, which are bytes here.
    if (width <= 0 || height <= 0 || rowBytes > static_cast<std::size_t>(std::numeric_limits<png_int_32>::max()))
        throw Error("Cannot encode the PNG picture: its size of " + std::to_string(width) + " x "
                    + std::to_string(height) + " pixels is not supported");
    png_image image;
    // The simplified API wants the structure zeroed and its version set before the first call;
    // otherwise it refuses the image.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = kind == PngSamples::Rgba ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // The range check above keeps this cast from overflowing. A positive stride tells libpng that
    // the top row comes first.
    const auto stride = static_cast<png_int_32>(rowBytes);
    // The first call measures, the second writes.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, samples, stride, nullptr))
        throw Error(std::string("Cannot encode the PNG picture: ") + image.message);
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, samples, stride, nullptr))
        throw Error(std::string("Cannot encode the PNG picture: ") + image.message);
    // The second call stores the count of bytes written in size, so the vector is cut to match.
    bytes.resize(size);
    return bytes;
}

} // namespace platform
