/*
 * Keeps one server pixmap laid out as the window and brings each frame into it before it is shown.
 * Under an identity mapping the pixmap is the shared segment itself, so nothing is drawn; under
 * another, a scaler draws the changed part into a separate pixmap. Frames enter through draw(),
 * which remakes pixmap and scaler when the mapping calls for it, so pixmap() has to be read again
 * after each call.
 */
#include "platform/qt/X11PresentSource.h"

#include "platform/qt/X11RenderScaler.h"
#include "platform/qt/X11SharedMemory.h"
#include "platform/qt/XcbReply.h"

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>

namespace platform {

std::unique_ptr<X11PresentSource> X11PresentSource::create(X11SharedMemory& memory, std::uint32_t window, std::uint32_t visual,
    std::uint8_t depth, Size surface, const FrameMapping& mapping)
{
    if (!memory.pixmaps())
        return nullptr;
    auto source = std::unique_ptr<X11PresentSource>(new X11PresentSource(memory, window, visual, depth, surface));
    if (!source->makeFor(mapping))
        return nullptr;
    return source;
}

X11PresentSource::X11PresentSource(X11SharedMemory& memory, std::uint32_t window, std::uint32_t visual, std::uint8_t depth,
    Size surface)
    : m_memory(memory)
    , m_window(window)
    , m_visual(visual)
    , m_depth(depth)
    , m_surface(surface)
{
}

X11PresentSource::~X11PresentSource()
{
    release();
}

void X11PresentSource::release()
{
    // The scaler draws into the pixmap, so it goes first. With m_madeFor emptied too, the next
    // draw() makes everything again.
    m_scaler.reset();
    if (m_pixmap != 0)
        xcb_free_pixmap(m_memory.connection(), m_pixmap);
    m_pixmap = 0;
    m_madeFor.reset();
}

bool X11PresentSource::makeFor(const FrameMapping& mapping)
{
    release();
    xcb_connection_t* connection = m_memory.connection();
    const std::uint32_t pixmap = xcb_generate_id(connection);
    if (mapping.identity()) {
        if (!succeeded(connection, xcb_shm_create_pixmap_checked(connection, pixmap, m_window,
                static_cast<std::uint16_t>(m_surface.width), static_cast<std::uint16_t>(m_surface.height), m_depth,
                m_memory.segment(), 0)))
            return false;
    } else {
        // The pixmap starts at the window's corner, so its size is the target's right and bottom
        // edges, not its width and height: a target from 240 to 1680 across needs 1680 columns.
        const Rect target = mapping.target();
        if (target.right <= 0 || target.bottom <= 0 || target.right > 0xFFFF || target.bottom > 0xFFFF
            || !succeeded(connection, xcb_create_pixmap_checked(connection, m_depth, pixmap, m_window,
                   static_cast<std::uint16_t>(target.right), static_cast<std::uint16_t>(target.bottom))))
            return false;
        // Stored before the scaler is made, so that release() frees it if that fails.
        m_pixmap = pixmap;
        m_scaler = X11RenderScaler::create(m_memory, pixmap, m_visual, m_depth, mapping);
        if (!m_scaler) {
            release();
            return false;
        }
    }
    m_pixmap = pixmap;
    m_madeFor = mapping;
    return true;
}

std::optional<Rect> X11PresentSource::draw(const Rect& area, const FrameMapping& mapping)
{
    // The segment's pixmap serves every unscaled mapping alike.
    const bool sameSource = m_madeFor && (*m_madeFor == mapping || (m_madeFor->identity() && mapping.identity()));
    if (!sameSource && !makeFor(mapping))
        return std::nullopt;
    if (!m_scaler) {
        const int left = std::clamp(area.left, 0, m_surface.width);
        const int top = std::clamp(area.top, 0, m_surface.height);
        return Rect { left, top, std::clamp(area.right, left, m_surface.width), std::clamp(area.bottom, top, m_surface.height) };
    }
    const Rect t = mapping.target();
    const Rect screen = mapping.toScreen(area);
    const Rect shown { std::max(screen.left, t.left), std::max(screen.top, t.top), std::min(screen.right, t.right),
        std::min(screen.bottom, t.bottom) };
    // An empty rectangle means nothing to show; nullopt is kept for a pixmap that could not be
    // made.
    if (shown.right <= shown.left || shown.bottom <= shown.top)
        return Rect {};
    m_scaler->show(mapping, shown);
    return shown;
}

} // namespace platform
