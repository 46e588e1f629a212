#pragma once

#include "platform/drawing/Geometry.h"
#include "platform/qt/DisplayRefreshes.h"

#include <cstdint>
#include <memory>
#include <optional>

struct xcb_connection_t;
struct xcb_special_event;

namespace platform {

// Shows pixmaps on one X11 window at the display's vertical blank through the
// server's Present extension, and hears from the server when each was shown:
// the pacer times the frames by those notices. At most the frame handed over
// last waits for a refresh; an older one still waiting is shown with it.
class X11Present : public DisplayRefreshes {
public:
    // Present on `window`, or nothing where the server lacks the extension or
    // the environment sets VANTOR_NO_PRESENT (the copy at once then).
    static std::unique_ptr<X11Present> create(xcb_connection_t* connection, std::uint32_t window);
    ~X11Present() override;
    X11Present(const X11Present&) = delete;
    X11Present& operator=(const X11Present&) = delete;

    // Shows `area` of `pixmap` at the same place of the window at the next
    // vertical blank. The server copies it then. A pixmap `drawnMeanwhile`
    // (shared memory this process draws on) holds back the next frame until
    // shown, for that drawing would change it; any other frame only until a
    // refresh after its own, when the next goes in its stead.
    void show(std::uint32_t pixmap, const Rect& area, bool drawnMeanwhile);

    std::optional<Refresh> latest() override;
    bool frameWaiting() override;

private:
    X11Present(xcb_connection_t* connection, std::uint32_t window, std::uint32_t events, xcb_special_event* queue,
        std::uint32_t region);

    // Reads the server's notices that came in since the last call.
    void collect();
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
    // The refresh it is for, whether it is read then from what this process
    // draws on, and when it was handed over.
    std::uint64_t m_waitingFor = 0;
    bool m_waitingDrawnMeanwhile = false;
    std::int64_t m_waitingSince = 0;
    // The newest refresh the server told of: its counter and time.
    std::optional<std::uint64_t> m_counter;
    Refresh m_refresh;
};

} // namespace platform
