#pragma once

#include "platform/drawing/FrameMapping.h"

#include <cstdint>
#include <memory>
#include <optional>

struct xcb_connection_t;

namespace platform {

class X11SharedMemory;

// Shows a form's frame, held in shared memory, scaled on its X11 window by the
// X server's RENDER extension: the segment is a server pixmap, and each
// request scales a rectangle of it straight onto the window, on the GPU where
// the server has one. Nothing is copied or scaled in this process.
class X11RenderScaler {
public:
    // A scaler for a `visual` window of `depth`, first placing the frame as
    // `mapping` does, or nothing where the server lacks RENDER's transforms and
    // filters or pixmaps in shared memory.
    static std::unique_ptr<X11RenderScaler> create(X11SharedMemory& memory, std::uint32_t window, std::uint32_t visual,
        std::uint8_t depth, const FrameMapping& mapping);
    ~X11RenderScaler();
    X11RenderScaler(const X11RenderScaler&) = delete;
    X11RenderScaler& operator=(const X11RenderScaler&) = delete;

    // Draws the screen rectangle's part of the frame, scaled and placed as
    // `mapping` says now: the screen may have changed since the last call.
    void show(const FrameMapping& mapping, const Rect& screenArea);

    // The same part scaled into a pixmap of the server's own, the size of the
    // target, for the server to show at a vertical blank: what to show, or
    // nothing where the part lies off the target or the server made no pixmap.
    struct Aside {
        std::uint32_t pixmap;
        // The part written, in the pixmap's own coordinates.
        Rect area;
        // Where the pixmap's top-left corner goes on the window.
        Point origin;
    };
    std::optional<Aside> scaleAside(const FrameMapping& mapping, const Rect& screenArea);

private:
    X11RenderScaler(xcb_connection_t* connection, std::uint32_t window, std::uint8_t depth, std::uint32_t format,
        const FrameMapping& mapping, std::uint32_t pixmap, std::uint32_t source, std::uint32_t target);

    // Follows a change of mapping: a new transform, and filter.
    void scaleFor(const FrameMapping& mapping);
    // The part of a screen area on the target, if any, in the target's own coordinates.
    static std::optional<Rect> onTarget(const FrameMapping& mapping, const Rect& screenArea);
    void composite(std::uint32_t target, const Rect& frameSpace, Point at);
    // The pixmap frames are scaled aside into, made (again) for the target's size.
    bool asideSized(Size size);
    void freeAside();

    xcb_connection_t* m_connection;
    std::uint32_t m_window;
    std::uint8_t m_depth;
    std::uint32_t m_format;
    // The mapping the server scales for now.
    FrameMapping m_scaledFor;
    std::uint32_t m_pixmap;
    std::uint32_t m_source;
    std::uint32_t m_target;
    struct AsidePixmap {
        std::uint32_t pixmap = 0;
        std::uint32_t picture = 0;
        Size size;
    };
    std::optional<AsidePixmap> m_aside;
    // The size the server would not make one of, if any.
    std::optional<Size> m_asideRefused;
};

} // namespace platform
