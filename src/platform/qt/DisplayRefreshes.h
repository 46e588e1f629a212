#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// The refreshes of the display a window is shown on, as the window system
// reports them where it shows frames at the refreshes itself.
class DisplayRefreshes {
public:
    struct Refresh {
        // When it was, in microseconds on the steady clock.
        std::int64_t time = 0;
        // The time between two refreshes as measured, or 0 while unknown.
        std::int64_t period = 0;
    };

    virtual ~DisplayRefreshes() = default;

    // The newest refresh reported so far, if any.
    virtual std::optional<Refresh> latest() = 0;
    // Whether the frame handed over last still waits for its refresh.
    virtual bool frameWaiting() = 0;
};

} // namespace platform
