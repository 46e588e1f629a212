#pragma once

#include "platform/drawing/Color.h"
#include "platform/drawing/FrameMapping.h"
#include "platform/drawing/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

class DisplayRefreshes;
class X11Present;
class X11RenderScaler;
class X11SharedMemory;

// Puts rectangles of a form's surface, held in shared memory, on the form's
// X11 window: one request each, the server reading the pixels where the frame
// tick left them. Unscaled, the surface lies at the window's top-left corner;
// scaled, the server scales the frame onto its place on the window. That place
// is the form's mapping at the moment of each request, the one its clicks go
// through: the presenter keeps none of its own, which the screen could leave behind.
// Made to show frames at the refreshes, it paces them by the server's Present
// extension where the server offers it: each frame is a pixmap the server
// shows at the next vertical blank, tear free. Unscaled, that is a pixmap of
// the shared segment itself; scaled, one of the server's own that the frame
// is scaled into, except on a server that draws in software, where the copy
// of that pixmap would be one more pass over the screen for the CPU: there
// each scaled frame is drawn at once after the vertical blank the pacer woke for.
class X11Presenter {
public:
    // A presenter for `window`, or nothing where the window's pixels are not
    // laid out as the surface's (0xRRGGBB in 32 bits, in this machine's byte
    // order), the surface is larger than a request can carry, or the server
    // cannot scale it as `mapping` asks. `atRefreshes`: frames go at the
    // vertical blank where the server can show them so.
    static std::unique_ptr<X11Presenter> create(X11SharedMemory& memory, std::uint32_t window, Size surface,
        const FrameMapping& mapping, bool atRefreshes);
    ~X11Presenter();
    X11Presenter(const X11Presenter&) = delete;
    X11Presenter& operator=(const X11Presenter&) = delete;

    // Shows the part of the surface's `area` that lies on the surface.
    void put(const Rect& area, const FrameMapping& mapping);
    // Shows what belongs on the window's `area`: the surface where it lies
    // there, black bands around a scaled frame, the form's colour around an
    // unscaled one.
    void expose(const Rect& area, const FrameMapping& mapping, Pixel formColor);
    // Fills a rectangle of the window with one colour.
    void fill(const Rect& area, Pixel color);
    // Sends what was asked so far to the server now.
    void flush();
    // The refreshes the frames are shown at, where the server tells of them.
    DisplayRefreshes* refreshes() const;

private:
    X11Presenter(X11SharedMemory& memory, std::uint32_t window, std::uint32_t context, std::uint8_t depth, Size surface,
        std::unique_ptr<X11RenderScaler> scaler);

    // The part of `area` that lies on the surface.
    Rect onSurface(const Rect& area) const;
    // Unscaled: the surface at the window's top-left corner.
    void putUnscaled(const Rect& area);

    X11SharedMemory& m_memory;
    std::uint32_t m_window;
    std::uint32_t m_context;
    std::uint8_t m_depth;
    Size m_surface;
    std::unique_ptr<X11RenderScaler> m_scaler;
    // Frames at the vertical blank: the server's Present and, unscaled, the
    // pixmap of the segment it shows them from.
    struct AtRefreshes {
        std::unique_ptr<X11Present> present;
        std::uint32_t segmentPixmap = 0;
        // Scaled frames as pixmaps of their own, rather than drawn at once.
        bool scaledAside = false;
    };
    std::optional<AtRefreshes> m_atRefreshes;
};

} // namespace platform
