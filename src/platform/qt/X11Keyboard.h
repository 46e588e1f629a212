#pragma once

#include "platform/keys/KeyBindings.h"
#include "platform/keys/KeyEventOrder.h"

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <optional>

class QWidget;
struct xcb_connection_t;
struct xkb_context;
struct xkb_keymap;

namespace platform {

// A window of the program that takes its keys from the X11 keyboard, in the
// server's order.
class KeyWindow {
public:
    // Whether the window would get a key press now: shown, active, focused and
    // not behind a modal box.
    virtual bool takesRepeats() const = 0;
    virtual void keyPressed(std::uint32_t keycode, HeldKeyRepeats::KeyDown down) = 0;
    virtual void keyReleased(std::uint32_t keycode, HeldKeyRepeats::KeyDown up) = 0;
    // The server moved the keyboard away: the releases of the keys held now go elsewhere.
    virtual void keyboardLeft() = 0;

protected:
    ~KeyWindow() = default;
};

// The keyboard of the X server the program runs on, seen through Qt's own
// connection: keys known by their identity in the server's keymap, a held
// key's auto-repeat delivered as presses only, and key and focus events in
// the server's order (KeyEventOrder).
class X11Keyboard : public QAbstractNativeEventFilter, private KeyReceiver {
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

    // A key event from the server reached `window` through Qt, which made it
    // into `down` or `up` (nothing: a key the window ignores). The window gets
    // it back as a KeyWindow, after whatever the server sent before it,
    // unless it lost the keyboard since.
    void pressArrived(QWidget* window, std::uint32_t keycode, std::uint32_t state, std::uint32_t time,
        std::optional<HeldKeyRepeats::KeyDown> down);
    void releaseArrived(QWidget* window, std::uint32_t keycode, std::uint32_t time, std::optional<HeldKeyRepeats::KeyDown> up);

    // Delivers what the server sent so far, before Qt tells a window of a focus change.
    void settle();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    X11Keyboard(xcb_connection_t* connection, bool releasesAreReal, std::uint8_t xkbFirstEvent);
    void loadKeymap();
    void askForNextEvent(QWidget* window);
    void deliverSoon();

    bool takesRepeats(WindowId window) const override;
    void keyPressed(WindowId window, std::uint32_t keycode, HeldKeyRepeats::KeyDown down) override;
    void keyReleased(WindowId window, std::uint32_t keycode, HeldKeyRepeats::KeyDown up) override;
    void keyboardLeft(WindowId window) override;

    xcb_connection_t* m_connection;
    xkb_context* m_context = nullptr;
    xkb_keymap* m_keymap = nullptr;
    bool m_keymapStale = true;
    // Zero without the XKB extension.
    std::uint8_t m_xkbFirstEvent;
    std::uint32_t m_markerAtom = 0;
    KeyEventOrder m_order;
    bool m_deliverySoon = false;
};

} // namespace platform
