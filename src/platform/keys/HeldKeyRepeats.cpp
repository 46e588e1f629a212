#include "platform/keys/HeldKeyRepeats.h"

#include <algorithm>

namespace platform {

namespace {
// Far more than can wait in Qt's queues; the newest are kept, so a full
// list still tells that something is on its way.
constexpr std::size_t onItsWayKept = 64;
}

std::optional<HeldKeyRepeats::KeyDown> HeldKeyRepeats::serverPress(
    std::uint32_t keycode, std::uint32_t state, std::uint32_t time, bool windowTakesIt)
{
    const bool repeat = !m_down.insert(keycode).second;
    if (repeat && windowTakesIt && m_onItsWay.empty()) {
        auto learned = m_learned.find(keycode);
        if (learned != m_learned.end() && learned->second.state == state)
            return learned->second.made;
    }
    passOn({ true, keycode, time });
    return std::nullopt;
}

void HeldKeyRepeats::serverRelease(std::uint32_t keycode, std::uint32_t time)
{
    m_down.erase(keycode);
    passOn({ false, keycode, time });
}

void HeldKeyRepeats::focusChanged()
{
    m_down.clear();
}

void HeldKeyRepeats::keymapChanged()
{
    m_learned.clear();
}

void HeldKeyRepeats::passOn(const OnItsWay& event)
{
    m_onItsWay.push_back(event);
    if (m_onItsWay.size() > onItsWayKept)
        m_onItsWay.pop_front();
}

void HeldKeyRepeats::arrived(const OnItsWay& event)
{
    auto found = std::find(m_onItsWay.begin(), m_onItsWay.end(), event);
    if (found != m_onItsWay.end())
        m_onItsWay.erase(m_onItsWay.begin(), found + 1);
}

void HeldKeyRepeats::pressArrived(std::uint32_t keycode, std::uint32_t state, std::uint32_t time, std::optional<KeyDown> made)
{
    arrived({ true, keycode, time });
    if (made)
        m_learned[keycode] = { state, *made };
    else
        m_learned.erase(keycode);
}

void HeldKeyRepeats::releaseArrived(std::uint32_t keycode, std::uint32_t time)
{
    arrived({ false, keycode, time });
}

} // namespace platform
