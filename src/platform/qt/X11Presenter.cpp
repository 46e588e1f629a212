/*
 * Sends a form's pixels from shared memory to its window. create() checks that the server can read
 * the surface as it stands, then settles how frames travel: shown by Present from a pixmap, drawn
 * at once and paced by Present, or drawn at once without pacing. put() follows that choice, while
 * expose() and fill() draw straight on the window in each case. A scaler exists exactly when the
 * mapping given to create() was not the identity, and its presence selects the scaled branches
 * from then on.
 */
#include "platform/qt/X11Presenter.h"

#include "platform/qt/X11Present.h"
#include "platform/qt/X11RenderScaler.h"
#include "platform/qt/X11SharedMemory.h"
#include "platform/qt/XcbReply.h"

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace platform {

namespace {

// The result points into the connection's setup data: it is not to be freed and lasts as long as
// the connection. Null means no screen lists the visual.
const xcb_visualtype_t* findVisual(const xcb_setup_t* setup, xcb_visualid_t id)
{
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens))
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem; xcb_depth_next(&depths))
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals))
                if (visuals.data->visual_id == id)
                    return visuals.data;
    return nullptr;
}

// Depth does not fix the storage: pixels of depth 24 may take 24 or 32 bits each. An unlisted
// depth gives 0, which fails the caller's test for 32.
int bitsPerPixel(const xcb_setup_t* setup, std::uint8_t depth)
{
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats))
        if (formats.data->depth == depth)
            return formats.data->bits_per_pixel;
    return 0;
}

// Whether the server reads a 32-bit word of 0xRRGGBB for this window as the
// surface holds it. The top byte (0xFF in the surface) lies outside a 24-bit
// depth and is not looked at.
bool sameLayout(xcb_connection_t* connection, std::uint32_t window, std::uint8_t& depth, std::uint32_t& visualId)
{
    const XcbReply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    const XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    if (!geometry || !attributes)
        return false;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_visualtype_t* visual = findVisual(setup, attributes->visual);
    const auto nativeOrder = std::endian::native == std::endian::little ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST;
    // Written before the test below, so they may be set even when the answer is false; create()
    // uses them only when it is true.
    depth = geometry->depth;
    visualId = attributes->visual;
    return visual && geometry->depth == 24 && bitsPerPixel(setup, depth) == 32 && setup->image_byte_order == nativeOrder
        && visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR && visual->red_mask == 0xFF0000u && visual->green_mask == 0x00FF00u
        && visual->blue_mask == 0x0000FFu;
}

// Whether scaled frames go to the window as pixmaps the server shows at the
// vertical blank. Each costs the server one more copy of the scaled frame, at
// every refresh: a trifle for a GPU, but a server that draws in software pays
// for it on the CPU, so there the frames are drawn at once after the blank
// instead. A server that hands buffers to its clients' GPU (DRI3) draws with
// that GPU. VANTOR_SCALED_ASIDE=1 or 0 decides instead.
bool scaledFramesAside(xcb_connection_t* connection)
{
    // Only the first character counts: 0 means no, another means yes, and an empty value leaves
    // the choice to the server.
    if (const char* aside = std::getenv("VANTOR_SCALED_ASIDE"); aside && *aside)
        return *aside != '0';
    constexpr std::string_view dri3 = "DRI3";
    const XcbReply<xcb_query_extension_reply_t> extension(xcb_query_extension_reply(
        connection, xcb_query_extension(connection, static_cast<std::uint16_t>(dri3.size()), dri3.data()), nullptr));
    return extension && extension->present;
}

} // namespace

std::unique_ptr<X11Presenter> X11Presenter::create(X11SharedMemory& memory, std::uint32_t window, Size surface,
    const FrameMapping& mapping, bool atRefreshes)
{
    constexpr int largest = std::numeric_limits<std::uint16_t>::max();
    xcb_connection_t* connection = memory.connection();
    std::uint8_t depth = 0;
    std::uint32_t visual = 0;
    // Sizes travel as 16-bit numbers, so neither side may pass 65535. The product is taken as
    // std::size_t because 65535 by 65535 is 4294836225, more than a 32-bit int holds. sameLayout()
    // comes last, as it waits for the server's replies.
    if (surface.width <= 0 || surface.height <= 0 || surface.width > largest || surface.height > largest
        || static_cast<std::size_t>(surface.width) * static_cast<std::size_t>(surface.height) > memory.pixelCount()
        || !sameLayout(connection, window, depth, visual))
        return nullptr;
    std::unique_ptr<X11RenderScaler> scaler;
    if (!mapping.identity()) {
        scaler = X11RenderScaler::create(memory, window, visual, depth, mapping);
        if (!scaler)
            return nullptr;
    }
    const std::uint32_t context = xcb_generate_id(connection);
    const std::uint32_t noExposures = 0;
    xcb_create_gc(connection, context, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    auto presenter = std::unique_ptr<X11Presenter>(new X11Presenter(memory, window, context, depth, surface, std::move(scaler)));
    if (!atRefreshes)
        return presenter;
    AtRefreshes path { X11Present::create(connection, window) };
    if (path.present && !presenter->m_scaler) {
        path.segmentPixmap = xcb_generate_id(connection);
        // A failure here still gives a working presenter, without refreshes: path ends with this
        // scope and takes Present with it, and the pixmap's number is not stored, so the
        // destructor does not free it.
        if (!memory.pixmaps()
            || !succeeded(connection, xcb_shm_create_pixmap_checked(connection, path.segmentPixmap, window,
                static_cast<std::uint16_t>(surface.width), static_cast<std::uint16_t>(surface.height), depth, memory.segment(), 0)))
            return presenter;
    }
    if (path.present && presenter->m_scaler)
        path.scaledAside = scaledFramesAside(connection);
    // Moved in only once complete: wherever m_atRefreshes has a value, its present is not null,
    // and put() and refreshes() rely on that.
    if (path.present)
        presenter->m_atRefreshes = std::move(path);
    return presenter;
}

X11Presenter::X11Presenter(X11SharedMemory& memory, std::uint32_t window, std::uint32_t context, std::uint8_t depth, Size surface,
    std::unique_ptr<X11RenderScaler> scaler)
    : m_memory(memory)
    , m_window(window)
    , m_context(context)
    , m_depth(depth)
    , m_surface(surface)
    , m_scaler(std::move(scaler))
{
}

X11Presenter::~X11Presenter()
{
    // The connection is reached through the shared memory object, held by reference, so that
    // object must outlive the presenter.
    if (m_atRefreshes && m_atRefreshes->segmentPixmap != 0)
        xcb_free_pixmap(m_memory.connection(), m_atRefreshes->segmentPixmap);
    xcb_free_gc(m_memory.connection(), m_context);
}

void X11Presenter::put(const Rect& area, const FrameMapping& mapping)
{
    // The pixmap has the window's layout, so the default origin fits. An area wholly off the
    // surface is clamped to an empty one, which show() ignores.
    if (m_atRefreshes && !m_scaler) {
        m_atRefreshes->present->show(m_atRefreshes->segmentPixmap, onSurface(area));
        return;
    }
    if (m_atRefreshes && m_atRefreshes->scaledAside) {
        if (const auto aside = m_scaler->scaleAside(mapping, mapping.toScreen(area))) {
            m_atRefreshes->present->show(aside->pixmap, aside->area, aside->origin);
            return;
        }
    }
    if (m_scaler)
        m_scaler->show(mapping, mapping.toScreen(area));
    else
        putUnscaled(area);
    // Comes after the drawing: paceNext() flushes the connection, so the frame goes out ahead of
    // the request for the notice the next one waits for.
    if (m_atRefreshes)
        m_atRefreshes->present->paceNext();
}

Rect X11Presenter::onSurface(const Rect& area) const
{
    // On a surface 800 wide, left -10 and right 900 become 0 and 800, while left 850 and right 900
    // both become 800. Clamping right no lower than left keeps an outside area empty rather than
    // inverted.
    const int left = std::clamp(area.left, 0, m_surface.width);
    const int top = std::clamp(area.top, 0, m_surface.height);
    return { left, top, std::clamp(area.right, left, m_surface.width), std::clamp(area.bottom, top, m_surface.height) };
}

void X11Presenter::putUnscaled(const Rect& area)
{
    const auto [left, top, right, bottom] = onSurface(area);
    if (left == right || top == bottom)
        return;
    // No completion event: the next frame is written 50 ms later, long after
    // the server has read this one, and a late read only shows newer pixels.
    xcb_shm_put_image(m_memory.connection(), m_window, m_context, static_cast<std::uint16_t>(m_surface.width),
        static_cast<std::uint16_t>(m_surface.height), static_cast<std::uint16_t>(left), static_cast<std::uint16_t>(top),
        static_cast<std::uint16_t>(right - left), static_cast<std::uint16_t>(bottom - top), static_cast<std::int16_t>(left),
        static_cast<std::int16_t>(top), m_depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, m_memory.segment(), 0);
}

void X11Presenter::expose(const Rect& area, const FrameMapping& mapping, Pixel formColor)
{
    if (area.right <= area.left || area.bottom <= area.top)
        return;
    const Rect shown = m_scaler ? mapping.target() : Rect { 0, 0, m_surface.width, m_surface.height };
    const Pixel around = m_scaler ? clBlack : formColor;
    // For an area from 0,0 to 100,100 and a scaled frame from 20,10 to 80,90, the strips below are
    // rows 0 to 10 and 90 to 100 at full width, then columns 0 to 20 and 80 to 100 between rows 10
    // and 90. They do not overlap each other or the frame.
    const Rect inside { std::max(area.left, shown.left), std::max(area.top, shown.top), std::min(area.right, shown.right),
        std::min(area.bottom, shown.bottom) };
    if (inside.right <= inside.left || inside.bottom <= inside.top) {
        fill(area, around);
        return;
    }
    if (m_scaler)
        m_scaler->show(mapping, inside);
    else
        putUnscaled(inside);
    // The rest of the area: above, below, then left and right of the part shown.
    fill({ area.left, area.top, area.right, inside.top }, around);
    fill({ area.left, inside.bottom, area.right, area.bottom }, around);
    fill({ area.left, inside.top, inside.left, inside.bottom }, around);
    fill({ inside.right, inside.top, area.right, inside.bottom }, around);
}

void X11Presenter::fill(const Rect& area, Pixel color)
{
    // expose() counts on this: where the surface reaches an edge of the area, the strip on that
    // side is empty.
    if (area.right <= area.left || area.bottom <= area.top)
        return;
    const std::uint32_t foreground = color & 0xFFFFFFu;
    xcb_change_gc(m_memory.connection(), m_context, XCB_GC_FOREGROUND, &foreground);
    const xcb_rectangle_t rectangle { static_cast<std::int16_t>(area.left), static_cast<std::int16_t>(area.top),
        static_cast<std::uint16_t>(area.right - area.left), static_cast<std::uint16_t>(area.bottom - area.top) };
    xcb_poly_fill_rectangle(m_memory.connection(), m_window, m_context, 1, &rectangle);
}

void X11Presenter::flush()
{
    xcb_flush(m_memory.connection());
}

DisplayRefreshes* X11Presenter::refreshes() const
{
    // Owned by the presenter, so the pointer must not be kept past it.
    return m_atRefreshes ? m_atRefreshes->present.get() : nullptr;
}

} // namespace platform
