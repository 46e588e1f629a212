#pragma once

#include "platform/keys/HeldKeyRepeats.h"
#include "platform/keys/ReleaseFilter.h"

#include <cstdint>
#include <deque>
#include <optional>

namespace platform {

// A window of the program, by the X server's id for it.
using WindowId = std::uint32_t;

// Where the key events of the program's windows go, found by the window's id
// when each is delivered: the window may be gone by then.
class KeyReceiver {
public:
    using KeyDown = HeldKeyRepeats::KeyDown;

    // Whether the window would get a key press now: shown, focused, not behind a box.
    virtual bool takesRepeats(WindowId window) const = 0;
    virtual void keyPressed(WindowId window, std::uint32_t keycode, KeyDown down) = 0;
    virtual void keyReleased(WindowId window, std::uint32_t keycode, KeyDown up) = 0;
    // The keyboard went elsewhere: the releases of the keys held now go there.
    virtual void keyboardLeft(WindowId window) = 0;

protected:
    ~KeyReceiver() = default;
};

// The X server's key and focus events reach the program's windows in the
// server's order. Some go straight from the server's event stream (a held
// key's repeats, the keyboard leaving a window, a release kept until the
// server showed whether it was half of an auto-repeat); the others come
// later, as Qt's key events. Before any of those, and before any focus event
// Qt tells a window of, whatever the server sent earlier is delivered; and
// once a window has lost the keyboard, no key event the server sent before
// that reaches it.
//
// Two streams meet here: the server's events, in their order, as the
// program reads them; and the key events reaching a window through Qt.
class KeyEventOrder {
public:
    using KeyDown = HeldKeyRepeats::KeyDown;

    // `releasesAreReal`: the server sends a held key's repeats as presses
    // only (detectable auto-repeat), else as a release and a press each.
    KeyEventOrder(KeyReceiver& receiver, bool releasesAreReal);

    // Whether the press goes no further: a held key's repeat, due to the window straight.
    bool serverPress(WindowId window, std::uint32_t keycode, std::uint32_t state, std::uint32_t time);
    void serverRelease(std::uint32_t keycode, std::uint32_t time);
    // The keyboard left `window` or came to one: not a move inside the window
    // or one that only follows the pointer.
    void serverFocusOut(WindowId window);
    void serverFocusIn();
    void serverOther();
    void keymapChanged();

    // Whether something waits for its turn; the window's event loop then
    // delivers it soon, one at a time, each from an event of its own.
    bool due() const { return !m_due.empty(); }
    void deliverNext();
    // Delivers everything the server sent so far, a kept release as a real
    // one: before a focus event reaches a window through Qt.
    void settle();

    // A press reaching `window` through Qt, which the window made into `made`
    // (nothing: a key it ignores).
    void pressArrived(WindowId window, std::uint32_t keycode, std::uint32_t state, std::uint32_t time, std::optional<KeyDown> made);
    // A release reaching `window` through Qt. Whether it is kept until the
    // server shows more: the caller then asks the server for one more event.
    bool releaseArrived(WindowId window, std::uint32_t keycode, std::uint32_t time, std::optional<KeyDown> up);

private:
    // Places in the server's order; 0 is before every event.
    using Place = std::uint64_t;

    struct OnItsWay {
        bool press;
        std::uint32_t keycode;
        std::uint32_t time;
        Place place;
    };
    struct Due {
        enum Kind { Repeat, Release, Left } kind;
        Place place;
        WindowId window;
        std::uint32_t keycode;
        KeyDown down;
    };

    Place next();
    void passOn(bool press, std::uint32_t keycode, std::uint32_t time, Place place);
    std::optional<Place> arrived(bool press, std::uint32_t keycode, std::uint32_t time);
    void settleKept(bool anotherKeyArrived);
    void deliverBefore(std::optional<Place> place);
    void deliver(const Due& due);
    bool stale(std::optional<Place> place) const { return place && *place < m_leftAt; }

    KeyReceiver& m_receiver;
    bool m_releasesAreReal;
    ReleaseFilter m_filter;
    HeldKeyRepeats m_repeats;
    Place m_last = 0;
    // Key events passed on to Qt that no window has seen yet, oldest first.
    // One no window of ours gets (Qt gave it to a box) is dropped once a later
    // one arrives.
    std::deque<OnItsWay> m_onItsWay;
    // In the server's order.
    std::deque<Due> m_due;
    // A release that reached its window before the server showed what it is.
    std::optional<Due> m_kept;
    // Where the last window to lose the keyboard lost it.
    Place m_leftAt = 0;
};

} // namespace platform
