// The frames an X window shows and when: every change to the window that the
// server reports (the Damage extension), changes within 3 ms of each other
// counted as one frame. Prints the frames a second and the spread of the
// times between them, and how many frames a second the Present extension
// paced by the vertical blank, where the server has it: pixmaps shown at the
// blank, and waits for a blank (the frame drawn at once after it).
//   frame_times WINDOW-ID SECONDS

#include <xcb/damage.h>
#include <xcb/present.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <poll.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Measured from a frame's first change, not its latest: changes at 0, 2 and 4 ms make two frames,
// at 0 and 4.
constexpr double OneFrameMs = 3.0;

double msBetween(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Nearest rank, with p from 0 to 100: for 101 values and p = 99 the index is 99.5 cut down to 99.
// It sorts its own copy, so the caller's gaps keep their order, and no values give 0.
double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto i = static_cast<std::size_t>(p / 100.0 * static_cast<double>(values.size() - 1) + 0.5);
    return values[i];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: frame_times WINDOW-ID SECONDS\n");
        return 2;
    }
    // Base 0 takes the id in decimal or, with 0x in front, in hexadecimal.
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    const double seconds = std::atof(argv[2]);
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "frame_times: no X display\n");
        return 1;
    }
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!extension || !extension->present) {
        std::fprintf(stderr, "frame_times: the X server has no Damage extension\n");
        return 1;
    }
    // Damage wants its version asked before other requests; the answer itself is not needed.
    std::free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), nullptr));
    const xcb_damage_damage_t damage = xcb_generate_id(connection);
    // At the raw level the server reports each change without waiting for earlier damage to be
    // subtracted. One frame can therefore come as several events.
    xcb_damage_create(connection, damage, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    // Any client hears of the pixmaps presented on a window it asks about.
    xcb_special_event_t* notices = nullptr;
    const xcb_query_extension_reply_t* present = xcb_get_extension_data(connection, &xcb_present_id);
    if (present && present->present) {
        std::free(xcb_present_query_version_reply(connection, xcb_present_query_version(connection, 1, 0), nullptr));
        const std::uint32_t events = xcb_generate_id(connection);
        // Present's events get a queue of their own, set up before they are selected so that none
        // lands among the ordinary events. Without the extension notices stays null and both
        // Present counts stay 0.
        notices = xcb_register_for_special_xge(connection, &xcb_present_id, events, nullptr);
        xcb_present_select_input(connection, events, window, XCB_PRESENT_EVENT_MASK_COMPLETE_NOTIFY);
    }
    // Polling for events sends nothing, so requests still buffered here would not reach the
    // server.
    xcb_flush(connection);
    long presented = 0;
    long paced = 0;

    const std::uint8_t notify = extension->first_event + XCB_DAMAGE_NOTIFY;
    std::vector<Clock::time_point> frames;
    const Clock::time_point start = Clock::now();
    const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    pollfd watched { xcb_get_file_descriptor(connection), POLLIN, 0 };
    while (Clock::now() < end) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        // At least 1 ms: a remainder of 0.4 ms is cut to 0, which would spin, and a negative
        // timeout would wait for ever.
        poll(&watched, 1, static_cast<int>(std::max<long long>(left, 1)));
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
            if ((event->response_type & 0x7f) != notify)
                continue;
            const Clock::time_point now = Clock::now();
            if (frames.empty() || msBetween(frames.back(), now) > OneFrameMs)
                frames.push_back(now);
        }
        while (notices) {
            const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(
                xcb_poll_for_special_event(connection, notices), &std::free);
            if (!event)
                break;
            const auto* notice = reinterpret_cast<const xcb_present_complete_notify_event_t*>(event.get());
            // A skipped pixmap was never shown, so it counts for nothing.
            if (notice->event_type != XCB_PRESENT_EVENT_COMPLETE_NOTIFY || notice->mode == XCB_PRESENT_COMPLETE_MODE_SKIP)
                continue;
            ++(notice->kind == XCB_PRESENT_COMPLETE_KIND_PIXMAP ? presented : paced);
        }
        // A dead connection yields no more events; without this the loop would run on to its end
        // and print too few frames.
        if (xcb_connection_has_error(connection)) {
            std::fprintf(stderr, "frame_times: the X connection broke\n");
            return 1;
        }
    }
    // One gap fewer than frames. With fewer than two frames it is empty, and the mean, the
    // variance and the percentiles all come out as 0.
    std::vector<double> gaps;
    for (std::size_t i = 1; i < frames.size(); ++i)
        gaps.push_back(msBetween(frames[i - 1], frames[i]));
    double mean = 0;
    for (double gap : gaps)
        mean += gap / static_cast<double>(gaps.size());
    double variance = 0;
    for (double gap : gaps)
        variance += (gap - mean) * (gap - mean) / static_cast<double>(gaps.size());
    // Rates go by the time asked for: 120 frames in 2 s print as 60.0 even if they came in one
    // burst.
    std::printf("%.1f frames/s; ms between: median %.2f, 1st %.2f, 99th %.2f, max %.2f, sd %.2f; %.1f/s presented, %.1f/s paced\n",
        static_cast<double>(frames.size()) / seconds, percentile(gaps, 50), percentile(gaps, 1), percentile(gaps, 99),
        gaps.empty() ? 0.0 : *std::max_element(gaps.begin(), gaps.end()), std::sqrt(variance),
        static_cast<double>(presented) / seconds, static_cast<double>(paced) / seconds);
    xcb_disconnect(connection);
    return 0;
}
