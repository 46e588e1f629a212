#pragma once

#include "platform/keys/HeldKeyRepeats.h"
#include "platform/keys/KeyBindings.h"
#include "platform/keys/ReleaseFilter.h"

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

struct xcb_connection_t;
struct xkb_context;
struct xkb_keymap;

namespace platform {

// A window that takes a held key's repeats straight from the server's events,
// delivered right after the event that brought them has been filtered.
class RepeatTarget {
public:
    // Whether the window would get a key press now: shown, active, focused and
    // not behind a modal box.
    virtual bool takesRepeats() const = 0;
    virtual void repeatPressed(std::uint32_t keycode, HeldKeyRepeats::KeyDown down) = 0;

protected:
    ~RepeatTarget() = default;
};

// The keyboard of the X server the program runs on, seen through Qt's own
// connection: keys known by their identity in the server's keymap, and a
// held key's auto-repeat delivered as presses only.
class X11Keyboard : public QAbstractNativeEventFilter {
public:
    // Made as the backend starts, before the first key, where the program
    // runs on an X server: the server sends the repeats as it was asked from then on.
    static void start();
    // Null where the program does not run on an X server.
    static X11Keyboard* instance();

    ~X11Keyboard() override;

    // Whether the server's keymap could be read; without it keys go by Qt's names.
    bool hasKeymap();

    // The virtual-key code of a key event from the server: its key code and state.
    std::optional<std::uint16_t> virtualKey(std::uint32_t keycode, std::uint32_t state, const KeyBindings& bindings);

    // Hands a release of `window` on to `deliver`, drops it as half of an
    // auto-repeat, or keeps it until the server has shown which it is.
    void release(QWidget* window, std::uint32_t keycode, std::uint32_t time, std::function<void()> deliver);

    // Delivers the repeats due and settles a kept release before a later key
    // event of the window is handled.
    void settle();

    // A key event from the server reached a window through Qt; a press
    // brings the key-down the window made of it. A held key's later repeats
    // go to a RepeatTarget straight from the server's events, as that key-down.
    void pressArrived(std::uint32_t keycode, std::uint32_t state, std::uint32_t time, std::optional<HeldKeyRepeats::KeyDown> made);
    void releaseArrived(std::uint32_t keycode, std::uint32_t time);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    explicit X11Keyboard(xcb_connection_t* connection);
    void loadKeymap();
    void settleHeld(bool anotherKeyArrived);
    void askForNextEvent(QWidget* window);
    void deliverRepeat();
    void deliverRepeatSoon();

    struct Repeat {
        QPointer<QWidget> window;
        std::uint32_t keycode;
        HeldKeyRepeats::KeyDown down;
    };

    xcb_connection_t* m_connection;
    xkb_context* m_context = nullptr;
    xkb_keymap* m_keymap = nullptr;
    bool m_keymapStale = true;
    bool m_hasXkb = false;
    std::uint8_t m_xkbFirstEvent = 0;
    std::uint32_t m_markerAtom = 0;
    bool m_releasesAreReal = false;
    ReleaseFilter m_filter;
    HeldKeyRepeats m_repeats;
    // Repeats taken from the server's events, oldest first, for the window.
    std::deque<Repeat> m_repeatsDue;
    QPointer<QWidget> m_heldWindow;
    std::function<void()> m_heldDelivery;
};

} // namespace platform
