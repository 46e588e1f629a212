/*
 * Has the X server scale a frame out of shared memory with RENDER composites. create() checks what
 * the server offers, wraps the segment in a pixmap and a source picture, and waits for each
 * answer. After that show() composites straight to the window, while scaleAside() goes to a lazily
 * made pixmap of the target's size. Both first bring the source's transform and filter up to date,
 * then clip the screen area to the target. That picture state lives in the server, and m_scaledFor
 * mirrors it so that an unchanged mapping sends nothing.
 */
#include "platform/qt/X11RenderScaler.h"

#include "platform/qt/X11SharedMemory.h"
#include "platform/qt/XcbReply.h"

#include <xcb/render.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace platform {

namespace {

bool extensionPresent(xcb_connection_t* connection, xcb_extension_t* extension)
{
    // xcb caches this answer and owns it, so unlike the replies below it must not be freed.
    const xcb_query_extension_reply_t* data = xcb_get_extension_data(connection, extension);
    return data && data->present;
}

// Transforms and filters came with RENDER 0.6, the pad repeat with 0.10.
bool renderScales(xcb_connection_t* connection)
{
    // Asked first because xcb shuts the whole connection down when a request is made of an
    // extension the server lacks.
    if (!extensionPresent(connection, &xcb_render_id))
        return false;
    const XcbReply<xcb_render_query_version_reply_t> version(
        xcb_render_query_version_reply(connection, xcb_render_query_version(connection, 0, 11), nullptr));
    return version && (version->major_version > 0 || version->minor_version >= 10);
}

// The picture format RENDER pairs with a visual, found by walking screens, depths and visuals;
// empty if the query fails or no visual matches.
std::optional<xcb_render_pictformat_t> formatOf(xcb_connection_t* connection, xcb_visualid_t visual)
{
    const XcbReply<xcb_render_query_pict_formats_reply_t> formats(
        xcb_render_query_pict_formats_reply(connection, xcb_render_query_pict_formats(connection), nullptr));
    if (!formats)
        return std::nullopt;
    for (auto screens = xcb_render_query_pict_formats_screens_iterator(formats.get()); screens.rem; xcb_render_pictscreen_next(&screens))
        for (auto depths = xcb_render_pictscreen_depths_iterator(screens.data); depths.rem; xcb_render_pictdepth_next(&depths))
            for (auto visuals = xcb_render_pictdepth_visuals_iterator(depths.data); visuals.rem; xcb_render_pictvisual_next(&visuals))
                if (visuals.data->visual == visual)
                    return visuals.data->format;
    return std::nullopt;
}

// RENDER's 16.16 fixed point, rounded to the nearest step: 0.5 becomes 32768 and 1 becomes 65536.
xcb_render_fixed_t fixed(double value) { return static_cast<xcb_render_fixed_t>(std::lround(value * 65536.0)); }

// From a screen pixel's place within the target to the frame's pixels.
xcb_render_transform_t transformFor(const FrameMapping& mapping)
{
    // RENDER maps destination to source, so the factors are frame over target. A 320 wide frame on
    // a 640 wide target gives 0.5, and target column 100 reads frame column 50.
    const Size frame = mapping.frame();
    const Rect target = mapping.target();
    const double across = double(frame.width) / double(target.right - target.left);
    const double down = double(frame.height) / double(target.bottom - target.top);
    return { fixed(across), 0, 0, 0, fixed(down), 0, 0, 0, fixed(1) };
}

const char* filterFor(const FrameMapping& mapping) { return mapping.smooth() ? "bilinear" : "nearest"; }

// `request` is either the checked or the plain call, which share a signature, so create() can wait
// for the answer and scaleFor() need not.
xcb_void_cookie_t setFilter(xcb_connection_t* connection, std::uint32_t picture, const FrameMapping& mapping,
    decltype(&xcb_render_set_picture_filter) request)
{
    const char* filter = filterFor(mapping);
    return request(connection, picture, static_cast<std::uint16_t>(std::strlen(filter)), filter, 0, nullptr);
}

} // namespace

std::unique_ptr<X11RenderScaler> X11RenderScaler::create(X11SharedMemory& memory, std::uint32_t window, std::uint32_t visual,
    std::uint8_t depth, const FrameMapping& mapping)
{
    xcb_connection_t* connection = memory.connection();
    const Size frame = mapping.frame();
    if (mapping.identity() || !memory.pixmaps() || !renderScales(connection))
        return nullptr;
    const auto format = formatOf(connection, visual);
    if (!format)
        return nullptr;

    // The pixmap lies over the segment itself from offset 0, so pixels written to the memory are
    // what later composites read, with no upload.
    const std::uint32_t pixmap = xcb_generate_id(connection);
    if (!succeeded(connection, xcb_shm_create_pixmap_checked(connection, pixmap, window, static_cast<std::uint16_t>(frame.width),
            static_cast<std::uint16_t>(frame.height), depth, memory.segment(), 0)))
        return nullptr;
    // Past the frame's edges a smooth scale blends with the edge pixels themselves, not with black.
    const std::uint32_t pad = XCB_RENDER_REPEAT_PAD;
    const std::uint32_t source = xcb_generate_id(connection);
    const std::uint32_t destination = xcb_generate_id(connection);
    const bool sourceMade = succeeded(connection,
        xcb_render_create_picture_checked(connection, source, pixmap, *format, XCB_RENDER_CP_REPEAT, &pad));
    // When the source failed, the destination is never asked for, and only the pixmap is left to
    // free.
    if (!sourceMade || !succeeded(connection, xcb_render_create_picture_checked(connection, destination, window, *format, 0, nullptr))) {
        if (sourceMade)
            xcb_render_free_picture(connection, source);
        xcb_free_pixmap(connection, pixmap);
        return nullptr;
    }
    // From here the scaler owns all three server objects, so a failure below releases them through
    // its destructor.
    auto scaler = std::unique_ptr<X11RenderScaler>(
        new X11RenderScaler(connection, window, depth, *format, mapping, pixmap, source, destination));
    if (!succeeded(connection, xcb_render_set_picture_transform_checked(connection, source, transformFor(mapping)))
        || !succeeded(connection, setFilter(connection, source, mapping, &xcb_render_set_picture_filter_checked)))
        return nullptr;
    return scaler;
}

X11RenderScaler::X11RenderScaler(xcb_connection_t* connection, std::uint32_t window, std::uint8_t depth, std::uint32_t format,
    const FrameMapping& mapping, std::uint32_t pixmap, std::uint32_t source, std::uint32_t target)
    : m_connection(connection)
    , m_window(window)
    , m_depth(depth)
    , m_format(format)
    , m_scaledFor(mapping)
    , m_pixmap(pixmap)
    , m_source(source)
    , m_target(target)
{
}

// Sends its requests on the borrowed connection, which must still be open. The segment is not
// released here, as it belongs to X11SharedMemory.
X11RenderScaler::~X11RenderScaler()
{
    freeAside();
    xcb_render_free_picture(m_connection, m_target);
    xcb_render_free_picture(m_connection, m_source);
    xcb_free_pixmap(m_connection, m_pixmap);
}

void X11RenderScaler::scaleFor(const FrameMapping& mapping)
{
    if (mapping == m_scaledFor)
        return;
    // Unchecked, so no frame waits for an answer; the server handles requests in order, and the
    // composite that follows sees the new transform.
    xcb_render_set_picture_transform(m_connection, m_source, transformFor(mapping));
    if (mapping.smooth() != m_scaledFor.smooth())
        setFilter(m_connection, m_source, mapping, &xcb_render_set_picture_filter);
    m_scaledFor = mapping;
}

std::optional<Rect> X11RenderScaler::onTarget(const FrameMapping& mapping, const Rect& screenArea)
{
    // With a target from 100 to 740 across, a screen area from 50 to 200 becomes 0 to 100.
    const Rect t = mapping.target();
    const Rect part { std::max(screenArea.left, t.left) - t.left, std::max(screenArea.top, t.top) - t.top,
        std::min(screenArea.right, t.right) - t.left, std::min(screenArea.bottom, t.bottom) - t.top };
    // Areas that miss the target, or only touch its edge, come out empty or inverted.
    if (part.right <= part.left || part.bottom <= part.top)
        return std::nullopt;
    return part;
}

// `frameSpace`: the part in the target's own coordinates, before the
// transform, which is where the source's origin is given.
void X11RenderScaler::composite(std::uint32_t target, const Rect& frameSpace, Point at)
{
    // SRC overwrites the destination instead of blending, so the frame's alpha does not let old
    // content through.
    xcb_render_composite(m_connection, XCB_RENDER_PICT_OP_SRC, m_source, XCB_RENDER_PICTURE_NONE, target,
        static_cast<std::int16_t>(frameSpace.left), static_cast<std::int16_t>(frameSpace.top), 0, 0, static_cast<std::int16_t>(at.x),
        static_cast<std::int16_t>(at.y), static_cast<std::uint16_t>(frameSpace.right - frameSpace.left),
        static_cast<std::uint16_t>(frameSpace.bottom - frameSpace.top));
}

void X11RenderScaler::show(const FrameMapping& mapping, const Rect& screenArea)
{
    if (mapping.identity())
        return;
    scaleFor(mapping);
    const std::optional<Rect> part = onTarget(mapping, screenArea);
    if (!part)
        return;
    const Rect t = mapping.target();
    // Adding the target's corner turns the part back into window coordinates.
    composite(m_target, *part, { part->left + t.left, part->top + t.top });
}

std::optional<X11RenderScaler::Aside> X11RenderScaler::scaleAside(const FrameMapping& mapping, const Rect& screenArea)
{
    if (mapping.identity())
        return std::nullopt;
    scaleFor(mapping);
    const std::optional<Rect> part = onTarget(mapping, screenArea);
    const Rect t = mapping.target();
    // The part is tested first, so an area off the target never causes a pixmap to be made.
    if (!part || !asideSized({ t.right - t.left, t.bottom - t.top }))
        return std::nullopt;
    // No target offset here, as the pixmap's corner is the target's corner. Pixels outside the
    // part keep whatever they held before.
    composite(m_aside->picture, *part, { part->left, part->top });
    // The pixmap stays the scaler's: it is reused by later calls and freed once the target's size
    // changes.
    return Aside { m_aside->pixmap, *part, { t.left, t.top } };
}

bool X11RenderScaler::asideSized(Size size)
{
    if (m_aside && m_aside->size == size)
        return true;
    // Asking again each frame would wait for the server's answer each frame.
    if (m_asideRefused == size)
        return false;
    freeAside();
    // Marked as refused up front, so each early return below leaves it so; only success clears it.
    // Just the latest refused size is remembered.
    m_asideRefused = size;
    constexpr int largest = std::numeric_limits<std::uint16_t>::max();
    // The request carries 16-bit sizes: a width of 70000 would wrap to 4464.
    if (size.width <= 0 || size.height <= 0 || size.width > largest || size.height > largest)
        return false;
    AsidePixmap aside { xcb_generate_id(m_connection), xcb_generate_id(m_connection), size };
    if (!succeeded(m_connection, xcb_create_pixmap_checked(m_connection, m_depth, aside.pixmap, m_window,
            static_cast<std::uint16_t>(size.width), static_cast<std::uint16_t>(size.height))))
        return false;
    if (!succeeded(m_connection, xcb_render_create_picture_checked(m_connection, aside.picture, aside.pixmap, m_format, 0, nullptr))) {
        xcb_free_pixmap(m_connection, aside.pixmap);
        return false;
    }
    // Set only once both objects exist, so freeAside() never meets half a pair.
    m_aside = aside;
    m_asideRefused.reset();
    return true;
}

void X11RenderScaler::freeAside()
{
    if (!m_aside)
        return;
    // The server keeps a pixmap it has yet to show until it has shown it.
    xcb_render_free_picture(m_connection, m_aside->picture);
    xcb_free_pixmap(m_connection, m_aside->pixmap);
    // Emptied so that a later call, such as the destructor's, does not free the same ids twice.
    m_aside.reset();
}

} // namespace platform
