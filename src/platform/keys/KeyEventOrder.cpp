#include "platform/keys/KeyEventOrder.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {
// Far more than can wait in Qt's queues; the newest are kept, so a full
// list still tells that something is on its way.
constexpr std::size_t onItsWayKept = 64;
}

KeyEventOrder::KeyEventOrder(KeyReceiver& receiver, bool releasesAreReal)
    : m_receiver(receiver)
    , m_releasesAreReal(releasesAreReal)
{
}

KeyEventOrder::Place KeyEventOrder::next() { return ++m_last; }

bool KeyEventOrder::serverPress(WindowId window, std::uint32_t keycode, std::uint32_t state, std::uint32_t time)
{
    const Place place = next();
    m_filter.serverPress(keycode, time);
    settleKept(false);
    // A repeat going straight would overtake the key events still on their way through Qt.
    const bool mayGoStraight = m_releasesAreReal && m_onItsWay.empty() && m_receiver.takesRepeats(window);
    if (auto down = m_repeats.serverPress(keycode, state, mayGoStraight)) {
        m_due.push_back({ Due::Repeat, place, window, keycode, *down });
        return true;
    }
    passOn(true, keycode, time, place);
    return false;
}

void KeyEventOrder::serverRelease(std::uint32_t keycode, std::uint32_t time)
{
    const Place place = next();
    m_filter.serverRelease(keycode, time);
    settleKept(false);
    m_repeats.serverRelease(keycode);
    passOn(false, keycode, time, place);
}

void KeyEventOrder::serverFocusOut(WindowId window)
{
    const Place place = next();
    serverOther();
    m_repeats.focusChanged();
    m_due.push_back({ Due::Left, place, window, 0, {} });
}

void KeyEventOrder::serverFocusIn()
{
    next();
    serverOther();
    m_repeats.focusChanged();
}

void KeyEventOrder::serverOther()
{
    m_filter.serverOther();
    settleKept(false);
}

void KeyEventOrder::keymapChanged() { m_repeats.keymapChanged(); }

void KeyEventOrder::passOn(bool press, std::uint32_t keycode, std::uint32_t time, Place place)
{
    m_onItsWay.push_back({ press, keycode, time, place });
    if (m_onItsWay.size() > onItsWayKept)
        m_onItsWay.pop_front();
}

// Where the key event that reached a window stands in the server's order;
// nothing for one the server side never saw.
std::optional<KeyEventOrder::Place> KeyEventOrder::arrived(bool press, std::uint32_t keycode, std::uint32_t time)
{
    auto found = std::find_if(m_onItsWay.begin(), m_onItsWay.end(), [&](const OnItsWay& event) {
        return event.press == press && event.keycode == keycode && event.time == time;
    });
    if (found == m_onItsWay.end())
        return std::nullopt;
    const Place place = found->place;
    m_onItsWay.erase(m_onItsWay.begin(), found + 1);
    return place;
}

// The kept release goes ahead of everything due once the server has shown
// what it is: everything before it was delivered when it arrived.
void KeyEventOrder::settleKept(bool anotherKeyArrived)
{
    if (!m_kept)
        return;
    const auto decision = m_filter.settleHeld(anotherKeyArrived);
    if (decision == ReleaseFilter::Decision::Hold)
        return;
    const Due kept = *std::exchange(m_kept, std::nullopt);
    if (decision == ReleaseFilter::Decision::Deliver)
        m_due.push_front(kept);
}

void KeyEventOrder::deliverNext()
{
    if (m_due.empty())
        return;
    const Due due = m_due.front();
    m_due.pop_front();
    deliver(due);
}

void KeyEventOrder::deliver(const Due& due)
{
    switch (due.kind) {
    case Due::Repeat:
        // Qt drops key events behind a box; so are the repeats.
        if (m_receiver.takesRepeats(due.window))
            m_receiver.keyPressed(due.window, due.keycode, due.down);
        break;
    case Due::Release:
        m_receiver.keyReleased(due.window, due.keycode, due.down);
        break;
    case Due::Left:
        m_leftAt = due.place;
        m_receiver.keyboardLeft(due.window);
        break;
    }
}

void KeyEventOrder::settle() { deliverBefore(std::nullopt); }

// Keys reach the windows in the server's order: a kept release that cannot
// be told apart goes first, as a real one.
void KeyEventOrder::deliverBefore(std::optional<Place> place)
{
    settleKept(true);
    while (!m_due.empty() && (!place || m_due.front().place < *place))
        deliverNext();
}

void KeyEventOrder::pressArrived(WindowId window, std::uint32_t keycode, std::uint32_t state, std::uint32_t time, std::optional<KeyDown> made)
{
    const auto place = arrived(true, keycode, time);
    deliverBefore(place);
    m_repeats.learn(keycode, state, made);
    if (made && !stale(place))
        m_receiver.keyPressed(window, keycode, *made);
}

bool KeyEventOrder::releaseArrived(WindowId window, std::uint32_t keycode, std::uint32_t time, std::optional<KeyDown> up)
{
    const auto place = arrived(false, keycode, time);
    deliverBefore(place);
    if (!up || stale(place))
        return false;
    const auto decision = m_releasesAreReal ? ReleaseFilter::Decision::Deliver : m_filter.windowRelease(keycode, time);
    switch (decision) {
    case ReleaseFilter::Decision::Deliver:
        m_receiver.keyReleased(window, keycode, *up);
        return false;
    case ReleaseFilter::Decision::Drop:
        return false;
    case ReleaseFilter::Decision::Hold:
        break;
    }
    m_kept = Due { Due::Release, place.value_or(m_last), window, keycode, *up };
    return true;
}

} // namespace platform
