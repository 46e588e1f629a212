#pragma once

#include "platform/gamepad/PadControl.h"

#include <cstdint>
#include <vector>

namespace platform {

// Which controls of which pads are down now, whatever they mean to the forms:
// what a window that lets the player try the pads shows.
class HeldControls {
public:
    using PadId = std::int32_t;

    void press(PadId pad, PadControl control);
    void release(PadId pad, PadControl control);
    // The pad is gone.
    void releaseAll(PadId pad);
    // Each control once, held on one pad or several, in the order they went down.
    std::vector<PadControl> controls() const;

private:
    struct Held {
        PadId pad;
        PadControl control;
        bool operator==(const Held&) const = default;
    };

    std::vector<Held> m_held;
};

} // namespace platform
