#include "platform/drawing/PictureFiles.h"
#include "platform/component/Error.h"
#include "platform/drawing/PngEncoder.h"

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <string>

namespace platform {

namespace {

// Larger pictures are refused before any memory is taken for them: nothing
// the programs show comes near this, and a damaged header must not ask for
// gigabytes.
constexpr unsigned long long MaxPixels = 1ull << 26;

bool sizeSupported(unsigned long long width, unsigned long long height)
{
    return width > 0 && height > 0 && width * height <= MaxPixels;
}

Error sizeError(unsigned long long width, unsigned long long height, const char* kind)
{
    return Error(std::string("Cannot decode the ") + kind + " picture: its size of " + std::to_string(width) + " x "
                 + std::to_string(height) + " pixels is not supported");
}

// libjpeg reports errors through this manager. Instead of ending the process
// it jumps back to the step that was running, which then reports failure.
// Warnings count as errors: libjpeg only warns about a truncated file or
// corrupt data and would otherwise fill the rest of the picture with grey.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jpegFail(j_common_ptr info)
{
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void jpegMessage(j_common_ptr info, int level)
{
    if (level < 0)
        jpegFail(info);
}

// Owns the decompressor so that it is destroyed on every way out.
class JpegDecompressor {
public:
    explicit JpegDecompressor(std::span<const std::uint8_t> bytes)
    {
        std::memset(&m_info, 0, sizeof m_info);
        m_info.err = jpeg_std_error(&m_errors.manager);
        m_errors.manager.error_exit = jpegFail;
        m_errors.manager.emit_message = jpegMessage;
        m_errors.message[0] = '\0';
        m_bytes = bytes;
    }
    ~JpegDecompressor()
    {
        if (m_created)
            jpeg_destroy_decompress(&m_info);
    }
    JpegDecompressor(const JpegDecompressor&) = delete;
    JpegDecompressor& operator=(const JpegDecompressor&) = delete;

    // Each step returns false once libjpeg has reported an error. The steps
    // hold no C++ objects, so the jump out of libjpeg skips no destructor.
    bool readHeader()
    {
        if (setjmp(m_errors.jump))
            return false;
        // Set first: destroying a half-created decompressor is safe.
        m_created = true;
        jpeg_create_decompress(&m_info);
        jpeg_mem_src(&m_info, m_bytes.data(), static_cast<unsigned long>(m_bytes.size()));
        jpeg_read_header(&m_info, TRUE);
        m_info.out_color_space = JCS_RGB;
        return true;
    }

    bool start()
    {
        if (setjmp(m_errors.jump))
            return false;
        jpeg_start_decompress(&m_info);
        return true;
    }

    // Reads every scanline into the bitmap, which has the output's size.
    bool readInto(Bitmap& bitmap)
    {
        if (setjmp(m_errors.jump))
            return false;
        JSAMPARRAY line = (*m_info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&m_info), JPOOL_IMAGE,
                                                       m_info.output_width * 3, 1);
        while (m_info.output_scanline < m_info.output_height) {
            int y = static_cast<int>(m_info.output_scanline);
            jpeg_read_scanlines(&m_info, line, 1);
            Pixel* out = bitmap.row(y);
            const JSAMPLE* in = line[0];
            for (JDIMENSION x = 0; x < m_info.output_width; ++x, in += 3)
                out[x] = rgb(in[0], in[1], in[2]);
        }
        jpeg_finish_decompress(&m_info);
        return true;
    }

    const jpeg_decompress_struct& info() const { return m_info; }

    [[noreturn]] void fail() const
    {
        throw Error(std::string("Cannot decode the JPEG picture: ") + m_errors.message);
    }

private:
    jpeg_decompress_struct m_info;
    JpegErrors m_errors;
    std::span<const std::uint8_t> m_bytes;
    bool m_created = false;
};

} // namespace

MaskedPicture decodePng(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty())
        throw Error("Cannot decode the PNG picture: there are no bytes to read");

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        throw Error(std::string("Cannot decode the PNG picture: ") + image.message);

    // From here on the image holds libpng's reader until finished or freed.
    if (!sizeSupported(image.width, image.height)) {
        png_image_free(&image);
        throw sizeError(image.width, image.height, "PNG");
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        std::string message = image.message;
        png_image_free(&image);
        throw Error("Cannot decode the PNG picture: " + message);
    }

    MaskedPicture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    std::size_t count = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    picture.pixels.resize(count);
    picture.opaque.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = &rgba[i * 4];
        bool drawn = p[3] >= 128;
        picture.opaque[i] = drawn ? 1 : 0;
        picture.pixels[i] = drawn ? rgb(p[0], p[1], p[2]) : clBlack;
    }
    return picture;
}

std::unique_ptr<Bitmap> decodeJpeg(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty())
        throw Error("Cannot decode the JPEG picture: there are no bytes to read");

    JpegDecompressor jpeg(bytes);
    if (!jpeg.readHeader())
        jpeg.fail();
    if (!sizeSupported(jpeg.info().image_width, jpeg.info().image_height))
        throw sizeError(jpeg.info().image_width, jpeg.info().image_height, "JPEG");
    if (!jpeg.start())
        jpeg.fail();

    auto bitmap = std::make_unique<Bitmap>(static_cast<int>(jpeg.info().output_width),
                                           static_cast<int>(jpeg.info().output_height));
    if (!jpeg.readInto(*bitmap))
        jpeg.fail();
    return bitmap;
}

std::vector<std::uint8_t> encodePng(const Bitmap& picture)
{
    if (!sizeSupported(static_cast<unsigned>(picture.width()), static_cast<unsigned>(picture.height())))
        throw sizeError(static_cast<unsigned>(picture.width()), static_cast<unsigned>(picture.height()), "PNG");
    std::vector<std::uint8_t> rgbBytes;
    rgbBytes.reserve(static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(picture.height()) * 3);
    for (int y = 0; y < picture.height(); ++y) {
        const Pixel* row = picture.row(y);
        for (int x = 0; x < picture.width(); ++x) {
            rgbBytes.push_back(static_cast<std::uint8_t>(redOf(row[x])));
            rgbBytes.push_back(static_cast<std::uint8_t>(greenOf(row[x])));
            rgbBytes.push_back(static_cast<std::uint8_t>(blueOf(row[x])));
        }
    }
    return encodePngSamples(rgbBytes.data(), picture.width(), picture.height(),
                            static_cast<std::size_t>(picture.width()) * 3, PngSamples::Rgb);
}

} // namespace platform
