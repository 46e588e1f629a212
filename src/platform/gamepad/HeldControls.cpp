/*
 * Keeps pad-and-control pairs in press order, so a control held on two pads stays down until both
 * let go.
 */
#include "platform/gamepad/HeldControls.h"

#include <algorithm>

namespace platform {

void HeldControls::press(PadId pad, PadControl control)
{
    // A repeated press keeps its first place in the order.
    if (std::find(m_held.begin(), m_held.end(), Held { pad, control }) == m_held.end())
        m_held.push_back({ pad, control });
}

void HeldControls::release(PadId pad, PadControl control) { std::erase(m_held, Held { pad, control }); }

void HeldControls::releaseAll(PadId pad)
{
    std::erase_if(m_held, [pad](const Held& held) { return held.pad == pad; });
}

std::vector<PadControl> HeldControls::controls() const
{
    std::vector<PadControl> controls;
    // With A held on pads 1 and 2, A appears once, at the earlier pair's place.
    for (const Held& held : m_held)
        if (std::find(controls.begin(), controls.end(), held.control) == controls.end())
            controls.push_back(held.control);
    return controls;
}

} // namespace platform
