#pragma once

#include "platform/drawing/FrameMapping.h"
#include "platform/drawing/Geometry.h"
#include "platform/qt/DisplayRefreshes.h"

#include <cstdint>
#include <memory>
#include <optional>

struct xcb_connection_t;
struct xcb_special_event;

namespace platform {

// Paces one X11 window's frames by the display's vertical blank through the
// server's Present extension, and hears from the server when each refresh
// came: the pacer times the frames by those notices. A frame is either a
// pixmap the server shows at the next vertical blank, or one drawn on the
// window at once, after which the next waits for the next refresh.
class X11Present : public DisplayRefreshes {
public:
    // Present on `window`, or nothing where the server lacks the extension or
    // the environment sets VANTOR_NO_PRESENT (the copy at once then).
    static std::unique_ptr<X11Present> create(xcb_connection_t* connection, std::uint32_t window);
    ~X11Present() override;
    X11Present(const X11Present&) = delete;
    X11Present& operator=(const X11Present&) = delete;

    // Shows `area` of `pixmap`, its top-left corner at `origin` on the window,
    // at the next vertical blank, read then: this process draws the next
    // frame on the same pixmap, so this frame holds back the next until shown.
    void show(std::uint32_t pixmap, const Rect& area, Point origin = {});
    // A frame was drawn on the window itself: the next waits for the next
    // refresh, or for none once that one is past.
    void paceNext();

    std::optional<Refresh> latest() override;
    bool frameWaiting() override;

private:
    X11Present(xcb_connection_t* connection, std::uint32_t window, std::uint32_t events, xcb_special_event* queue,
        std::uint32_t region);

    // Marks the frame just sent as waiting for `target`.
    void waitFor(std::uint64_t target, bool untilShown);
    // The refresh after the current one; 0 (the next the server has) before it told of any.
    std::uint64_t nextCounter() const;
    // Reads the server's notices that came in since the last call.
    void collect();
    // Takes the period from the refreshes since an earlier notice.
    void measurePeriod(std::uint64_t counter, std::int64_t time);
    // The refresh counter's value now as the notices let it be reckoned.
    std::optional<std::uint64_t> counterNow() const;

    xcb_connection_t* m_connection;
    std::uint32_t m_window;
    std::uint32_t m_events;
    xcb_special_event* m_queue;
    std::uint32_t m_region;
    std::uint32_t m_serial = 0;
    // The serial of the frame that waits for its refresh, if one does.
    std::optional<std::uint32_t> m_waiting;
    // The refresh it is for, whether it holds back the next until shown, and
    // when it was handed over.
    std::uint64_t m_waitingFor = 0;
    bool m_waitingUntilShown = false;
    std::int64_t m_waitingSince = 0;
    // The newest refresh the server told of: its counter and time.
    std::optional<std::uint64_t> m_counter;
    Refresh m_refresh;
    // The notice the period is measured from.
    struct Since {
        std::uint64_t counter = 0;
        std::int64_t time = 0;
    };
    std::optional<Since> m_periodFrom;
};

} // namespace platform
