#pragma once

#include "platform/drawing/PixelMemory.h"

#include <cstddef>
#include <cstdint>
#include <memory>

struct xcb_connection_t;

namespace platform {

// Pixel memory that the X server reads too: a MIT-SHM segment attached to one
// connection, so a rectangle of it goes on screen with one request and no copy
// in this process.
class X11SharedMemory : public PixelMemory {
public:
    // Memory for `pixelCount` pixels, or nothing where the server has no
    // MIT-SHM, cannot attach it (another machine), or the memory cannot be had.
    static std::unique_ptr<X11SharedMemory> create(xcb_connection_t* connection, std::size_t pixelCount);
    ~X11SharedMemory() override;
    X11SharedMemory(const X11SharedMemory&) = delete;
    X11SharedMemory& operator=(const X11SharedMemory&) = delete;

    Pixel* pixels() override { return m_pixels; }
    std::size_t pixelCount() const override { return m_pixelCount; }

    xcb_connection_t* connection() const { return m_connection; }
    // The server's name for the segment.
    std::uint32_t segment() const { return m_segment; }
    // Whether the server makes pixmaps of the segment, laid out as a window's pixels.
    bool pixmaps() const { return m_pixmaps; }

private:
    enum class Kind { MappedFile, SystemV };
    X11SharedMemory(xcb_connection_t* connection, Kind kind, Pixel* pixels, std::size_t pixelCount, std::uint32_t segment,
        bool pixmaps);

    xcb_connection_t* m_connection;
    Kind m_kind;
    Pixel* m_pixels;
    std::size_t m_pixelCount;
    std::uint32_t m_segment;
    bool m_pixmaps;
};

} // namespace platform
