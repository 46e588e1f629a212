/*
 * Turns finished pictures into files on disk, as PNG or as JPEG. Both writers first convert the
 * picture to a fixed byte layout, since the encoders read raw samples and know nothing of QImage
 * formats. The PNG is encoded whole in memory before its file is opened, while the JPEG goes to
 * its file row by row.
 */
#include "PictureWriters.h"

#include "platform/drawing/PngEncoder.h"

#include <jpeglib.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

void writePng(const QImage& picture, const std::string& path)
{
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    const std::vector<std::uint8_t> bytes = platform::encodePngSamples(rgba.constBits(), rgba.width(), rgba.height(),
        static_cast<std::size_t>(rgba.bytesPerLine()), platform::PngSamples::Rgba);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot create " + path);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so that the file is closed even after a short write; it also flushes, so
    // a full disk may show up only here.
    if (std::fclose(file) != 0 || !written)
        throw std::runtime_error("cannot write " + path);
}

void writeJpeg(const QImage& picture, const std::string& path, int quality)
{
    QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot create " + path);

    // A failure inside libjpeg ends this tool, which is acceptable for a tool.
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.write_JFIF_header = TRUE;
    info.optimize_coding = TRUE;
    // jpeg_set_defaults halves the colour planes, so these factors must be set after it and before
    // the start.
    for (int c = 0; c < info.num_components; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // Rows are fetched one by one because QImage pads each to a multiple of 4 bytes.
        auto* line = const_cast<JSAMPLE*>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    if (std::fclose(file) != 0)
        throw std::runtime_error("cannot write " + path);
}
