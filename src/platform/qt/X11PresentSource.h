#pragma once

#include "platform/drawing/FrameMapping.h"
#include "platform/drawing/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

class X11RenderScaler;
class X11SharedMemory;

// The pixmap a form's frames reach its window from through Present, laid out
// as the window: unscaled, the shared segment itself, so nothing is copied
// before the refresh; scaled, a pixmap of the screen's size that the server
// scales each changed part of the frame into.
class X11PresentSource {
public:
    // A source for a `visual` window of `depth`, or nothing where the server
    // makes no pixmaps of the segment or cannot scale as `mapping` asks.
    static std::unique_ptr<X11PresentSource> create(X11SharedMemory& memory, std::uint32_t window, std::uint32_t visual,
        std::uint8_t depth, Size surface, const FrameMapping& mapping);
    ~X11PresentSource();
    X11PresentSource(const X11PresentSource&) = delete;
    X11PresentSource& operator=(const X11PresentSource&) = delete;

    // Brings the surface's `area` into the pixmap as `mapping` places it now;
    // returns the window's area it covers there (empty where none), or
    // nothing where the pixmap cannot be made for a new mapping.
    std::optional<Rect> draw(const Rect& area, const FrameMapping& mapping);
    std::uint32_t pixmap() const { return m_pixmap; }
    // Whether the pixmap is the shared memory itself, which the server reads
    // only as it shows the frame.
    bool shared() const { return !m_scaler; }

private:
    X11PresentSource(X11SharedMemory& memory, std::uint32_t window, std::uint32_t visual, std::uint8_t depth, Size surface);

    // Unscaled: a pixmap of the segment; scaled: a pixmap as large as the
    // mapping's target reaches, with a scaler drawing into it.
    bool makeFor(const FrameMapping& mapping);
    void release();

    X11SharedMemory& m_memory;
    std::uint32_t m_window;
    std::uint32_t m_visual;
    std::uint8_t m_depth;
    Size m_surface;
    std::uint32_t m_pixmap = 0;
    std::unique_ptr<X11RenderScaler> m_scaler;
    // The mapping the pixmap was made for; a scaled one is made again for another.
    std::optional<FrameMapping> m_madeFor;
};

} // namespace platform
