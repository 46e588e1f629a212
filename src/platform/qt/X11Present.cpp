#include "platform/qt/X11Present.h"

#include "platform/qt/FramePacer.h"
#include "platform/qt/XcbReply.h"

#include <xcb/present.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>

namespace platform {

namespace {

// Refreshes the server times far from this process's steady clock (another
// machine's, a broken driver's) say nothing of when to draw.
constexpr std::int64_t FarthestBelievedTime = 1'000'000;
// Between 1000 and 1 refreshes a second.
constexpr std::int64_t ShortestPeriod = 1'000;
constexpr std::int64_t LongestPeriod = 1'000'000;
// How many refreshes a measure of the period spans before it starts again.
constexpr std::uint64_t MeasuredRefreshes = 600;
// A frame the server has not told of by then is taken as lost, so that the
// motion never stops waiting for it (a window the server stopped showing).
constexpr std::int64_t LongestWait = 100'000;

bool presentOffered(xcb_connection_t* connection)
{
    if (const char* off = std::getenv("VANTOR_NO_PRESENT"); off && *off && *off != '0')
        return false;
    const xcb_query_extension_reply_t* present = xcb_get_extension_data(connection, &xcb_present_id);
    const xcb_query_extension_reply_t* fixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (!present || !present->present || !fixes || !fixes->present)
        return false;
    const XcbReply<xcb_present_query_version_reply_t> version(
        xcb_present_query_version_reply(connection, xcb_present_query_version(connection, 1, 0), nullptr));
    // Regions are XFixes 2.0's.
    const XcbReply<xcb_xfixes_query_version_reply_t> fixesVersion(
        xcb_xfixes_query_version_reply(connection, xcb_xfixes_query_version(connection, 5, 0), nullptr));
    return version && fixesVersion && fixesVersion->major_version >= 2;
}

} // namespace

std::unique_ptr<X11Present> X11Present::create(xcb_connection_t* connection, std::uint32_t window)
{
    if (!presentOffered(connection))
        return nullptr;
    const std::uint32_t region = xcb_generate_id(connection);
    if (!succeeded(connection, xcb_xfixes_create_region_checked(connection, region, 0, nullptr)))
        return nullptr;
    // The notices go to a queue of their own, which Qt's event loop never reads.
    const std::uint32_t events = xcb_generate_id(connection);
    xcb_special_event* queue = xcb_register_for_special_xge(connection, &xcb_present_id, events, nullptr);
    if (!succeeded(connection,
            xcb_present_select_input_checked(connection, events, window, XCB_PRESENT_EVENT_MASK_COMPLETE_NOTIFY))) {
        xcb_unregister_for_special_event(connection, queue);
        xcb_xfixes_destroy_region(connection, region);
        return nullptr;
    }
    auto present = std::unique_ptr<X11Present>(new X11Present(connection, window, events, queue, region));
    // Asks when the next refresh is, before the first frame goes.
    xcb_present_notify_msc(connection, window, 0, 0, 0, 0);
    xcb_flush(connection);
    return present;
}

X11Present::X11Present(xcb_connection_t* connection, std::uint32_t window, std::uint32_t events, xcb_special_event* queue,
    std::uint32_t region)
    : m_connection(connection)
    , m_window(window)
    , m_events(events)
    , m_queue(queue)
    , m_region(region)
{
}

X11Present::~X11Present()
{
    xcb_present_select_input(m_connection, m_events, m_window, 0);
    xcb_unregister_for_special_event(m_connection, m_queue);
    xcb_xfixes_destroy_region(m_connection, m_region);
}

void X11Present::show(std::uint32_t pixmap, const Rect& area, Point origin)
{
    if (area.right <= area.left || area.bottom <= area.top)
        return;
    collect();
    const xcb_rectangle_t rectangle { static_cast<std::int16_t>(area.left), static_cast<std::int16_t>(area.top),
        static_cast<std::uint16_t>(area.right - area.left), static_cast<std::uint16_t>(area.bottom - area.top) };
    xcb_xfixes_set_region(m_connection, m_region, 1, &rectangle);
    // Serials only tell frames apart: they wrap, as unsigned numbers do.
    m_serial += 1u;
    const std::uint64_t target = nextCounter();
    // Copied, never flipped: the pixmap stays ours to draw on once shown.
    xcb_present_pixmap(m_connection, m_window, pixmap, m_serial, 0, m_region, static_cast<std::int16_t>(origin.x),
        static_cast<std::int16_t>(origin.y), 0, 0, 0, XCB_PRESENT_OPTION_COPY,
        target, 0, 0, 0, nullptr);
    xcb_flush(m_connection);
    waitFor(target, true);
}

void X11Present::paceNext()
{
    collect();
    m_serial += 1u;
    const std::uint64_t target = nextCounter();
    xcb_present_notify_msc(m_connection, m_window, m_serial, target, 0, 0);
    xcb_flush(m_connection);
    waitFor(target, false);
}

void X11Present::waitFor(std::uint64_t target, bool untilShown)
{
    m_waiting = m_serial;
    m_waitingFor = target;
    m_waitingUntilShown = untilShown;
    m_waitingSince = FramePacer::now();
}

std::uint64_t X11Present::nextCounter() const
{
    const std::optional<std::uint64_t> counter = counterNow();
    return counter ? *counter + 1 : 0;
}

std::optional<DisplayRefreshes::Refresh> X11Present::latest()
{
    collect();
    if (!m_counter)
        return std::nullopt;
    return m_refresh;
}

bool X11Present::frameWaiting()
{
    collect();
    if (!m_waiting)
        return false;
    // A frame drawn at once waits at most until the refresh after its own:
    // the server told of none by then is late, and the next frame goes.
    const std::optional<std::uint64_t> counter = counterNow();
    const bool late = !m_waitingUntilShown && counter && *counter > m_waitingFor;
    if (late || FramePacer::now() - m_waitingSince > LongestWait)
        m_waiting.reset();
    return m_waiting.has_value();
}

void X11Present::collect()
{
    while (xcb_generic_event_t* event = xcb_poll_for_special_event(m_connection, m_queue)) {
        const XcbReply<xcb_generic_event_t> owned(event);
        if (reinterpret_cast<const xcb_ge_generic_event_t*>(event)->event_type != XCB_PRESENT_EVENT_COMPLETE_NOTIFY)
            continue;
        const auto* notice = reinterpret_cast<const xcb_present_complete_notify_event_t*>(event);
        if (m_waiting == notice->serial)
            m_waiting.reset();
        // A frame the server dropped for a newer one tells of no refresh.
        if (notice->mode == XCB_PRESENT_COMPLETE_MODE_SKIP)
            continue;
        const auto time = static_cast<std::int64_t>(notice->ust);
        const std::int64_t now = FramePacer::now();
        if (time > now + FarthestBelievedTime || time < now - FarthestBelievedTime)
            continue;
        if (m_counter && notice->msc < *m_counter)
            continue;
        m_counter = notice->msc;
        m_refresh.time = time;
        measurePeriod(notice->msc, time);
    }
}

// A notice comes as late as the server was busy: the period is measured from
// one far back, over many refreshes, so that a late one hardly moves it.
void X11Present::measurePeriod(std::uint64_t counter, std::int64_t time)
{
    if (!m_periodFrom || counter < m_periodFrom->counter) {
        m_periodFrom = Since { counter, time };
        return;
    }
    const std::uint64_t refreshes = counter - m_periodFrom->counter;
    if (refreshes == 0)
        return;
    const std::int64_t period = (time - m_periodFrom->time) / static_cast<std::int64_t>(refreshes);
    if (period >= ShortestPeriod && period <= LongestPeriod)
        m_refresh.period = period;
    // Far enough back: measured from here on, following a display whose rate changed.
    if (refreshes >= MeasuredRefreshes)
        m_periodFrom = Since { counter, time };
}

std::optional<std::uint64_t> X11Present::counterNow() const
{
    if (!m_counter)
        return std::nullopt;
    const std::int64_t since = FramePacer::now() - m_refresh.time;
    if (m_refresh.period <= 0 || since <= 0)
        return m_counter;
    return *m_counter + static_cast<std::uint64_t>(since / m_refresh.period);
}

} // namespace platform
