/*
 * Watches the raw X events ahead of Qt and feeds them to m_order, along with the presses and
 * releases handed in through pressArrived and releaseArrived. Whatever m_order then has due is
 * delivered one item at a time from queued calls, and reaches widgets looked up by window id. The
 * same event stream tells when the keymap has changed, which marks the cached one stale until a
 * key is next looked up. One instance exists at most: start() makes it once the application is
 * running on X11, and instance() is null before that and after the application's teardown.
 */
#include "platform/qt/X11Keyboard.h"

#include "platform/keys/KeyIdentity.h"
#include "platform/qt/DetectableAutoRepeat.h"
#include "platform/qt/XcbReply.h"
#include "platform/qt/XcbXkb.h"

#include <QGuiApplication>
#include <QWidget>

#include <xkbcommon/xkbcommon-x11.h>

#include <cstring>

namespace platform {

namespace {

X11Keyboard* theKeyboard = nullptr;

// Waits for the server's answer. The atom is created if no client has named it yet; a failed
// request gives XCB_ATOM_NONE.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t { XCB_ATOM_NONE };
}

} // namespace

void X11Keyboard::start()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (theKeyboard || !x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    std::uint8_t xkbFirstEvent = 0;
    const bool hasXkb = xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION,
        XKB_X11_MIN_MINOR_XKB_VERSION, XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &xkbFirstEvent, nullptr);
    // Zero stands for "no XKB" from here on: loadKeymap then loads nothing, and the event filter
    // looks for no keyboard notices.
    if (!hasXkb)
        xkbFirstEvent = 0;
    const bool releasesAreReal = hasXkb && requestDetectableAutoRepeat(connection);
    theKeyboard = new X11Keyboard(connection, releasesAreReal, xkbFirstEvent);
    qGuiApp->installNativeEventFilter(theKeyboard);
    // Gone before the application's event dispatcher is.
    qAddPostRoutine([] {
        delete theKeyboard;
        theKeyboard = nullptr;
    });
}

X11Keyboard* X11Keyboard::instance() { return theKeyboard; }

X11Keyboard::X11Keyboard(xcb_connection_t* connection, bool releasesAreReal, std::uint8_t xkbFirstEvent)
    : m_connection(connection)
    , m_xkbFirstEvent(xkbFirstEvent)
    , m_order(*this, releasesAreReal)
{
    m_markerAtom = internAtom(connection, "_VANTOR_KEY_QUEUE_MARK");
    m_context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
}

X11Keyboard::~X11Keyboard()
{
    xkb_keymap_unref(m_keymap);
    xkb_context_unref(m_context);
}

// The stale mark is cleared before the attempt, so a load that fails is not repeated for each key
// but only after the next keyboard change. The old keymap is dropped first, so a failure leaves
// none rather than an outdated one.
void X11Keyboard::loadKeymap()
{
    m_keymapStale = false;
    xkb_keymap_unref(m_keymap);
    m_keymap = nullptr;
    if (!m_context || !m_xkbFirstEvent)
        return;
    const std::int32_t device = xkb_x11_get_core_keyboard_device_id(m_connection);
    if (device >= 0)
        m_keymap = xkb_x11_keymap_new_from_device(m_context, m_connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS);
}

bool X11Keyboard::hasKeymap()
{
    if (m_keymapStale)
        loadKeymap();
    return m_keymap != nullptr;
}

// Gives nothing when no keymap could be loaded. The other bits of the state do not matter here:
// 0x2004, Control in the second layout, gives group 1.
std::optional<std::uint16_t> X11Keyboard::virtualKey(std::uint32_t keycode, std::uint32_t state, const KeyBindings& bindings)
{
    if (!hasKeymap())
        return std::nullopt;
    // An XKB-aware client finds the active group in bits 13 and 14 of the state.
    const xkb_layout_index_t group = (state >> 13) & 3;
    return virtualKeyForKeycode(m_keymap, keycode, group, bindings);
}

void X11Keyboard::pressArrived(QWidget* window, std::uint32_t keycode, std::uint32_t state, std::uint32_t time,
    std::optional<HeldKeyRepeats::KeyDown> down)
{
    m_order.pressArrived(static_cast<WindowId>(window->winId()), keycode, state, time, down);
}

// When m_order cannot settle the release by itself yet, a mark is sent through the server to make
// sure that another event follows.
void X11Keyboard::releaseArrived(QWidget* window, std::uint32_t keycode, std::uint32_t time, std::optional<HeldKeyRepeats::KeyDown> up)
{
    if (m_order.releaseArrived(static_cast<WindowId>(window->winId()), keycode, time, up))
        askForNextEvent(window);
}

void X11Keyboard::settle() { m_order.settle(); }

namespace {

// Null for a window that has been destroyed since its id was noted, or that is no KeyWindow; the
// callers then drop the key or answer false.
KeyWindow* keyWindow(WindowId window) { return dynamic_cast<KeyWindow*>(QWidget::find(window)); }

} // namespace

bool X11Keyboard::takesRepeats(WindowId window) const
{
    const KeyWindow* target = keyWindow(window);
    return target && target->takesRepeats();
}

void X11Keyboard::keyPressed(WindowId window, std::uint32_t keycode, HeldKeyRepeats::KeyDown down)
{
    if (KeyWindow* target = keyWindow(window))
        target->keyPressed(keycode, down);
}

void X11Keyboard::keyReleased(WindowId window, std::uint32_t keycode, HeldKeyRepeats::KeyDown up)
{
    if (KeyWindow* target = keyWindow(window))
        target->keyReleased(keycode, up);
}

void X11Keyboard::keyboardLeft(WindowId window)
{
    if (KeyWindow* target = keyWindow(window))
        target->keyboardLeft();
}

// One at a time, each from an event of its own: a handler may open a box, and
// what is due then reaches the window inside the box's event loop, where a
// repeat is dropped, as Qt drops key events behind a box. Qt's event
// processing, which called the filter, is not run again from inside itself by
// a handler's box: the handler runs once the filter returned.
void X11Keyboard::deliverSoon()
{
    // The flag keeps at most one call queued, however many events come in before it runs.
    if (m_deliverySoon || !m_order.due())
        return;
    m_deliverySoon = true;
    QMetaObject::invokeMethod(
        qGuiApp,
        [this] {
            // Cleared before the delivery: if the handler opens a box, events filtered in the
            // box's loop can queue the next call. With two items due, this call delivers the first
            // and the deliverSoon after it queues a call for the second.
            m_deliverySoon = false;
            m_order.deliverNext();
            deliverSoon();
        },
        Qt::QueuedConnection);
}

void X11Keyboard::askForNextEvent(QWidget* window)
{
    // The server handles this request after it has sent the press that may
    // follow the release, so the mark comes back behind it.
    xcb_client_message_event_t mark {};
    mark.response_type = XCB_CLIENT_MESSAGE;
    mark.format = 32;
    mark.window = static_cast<xcb_window_t>(window->winId());
    mark.type = m_markerAtom;
    // With an empty event mask the server sends the event to the client that created the window,
    // which brings it back on this connection.
    xcb_send_event(m_connection, false, mark.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&mark));
    // Without the flush the request could sit in the output buffer while the program waits for the
    // mark.
    xcb_flush(m_connection);
}

bool X11Keyboard::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit tells of an event sent by a client with SendEvent, as the mark is: it arrives as
    // 161, and 161 & 0x7f is 33, XCB_CLIENT_MESSAGE.
    const std::uint8_t type = event->response_type & 0x7f;
    // A true result keeps the event from Qt. That happens only to presses m_order claims and to
    // the mark; releases and focus changes go on to Qt.
    bool swallow = false;
    switch (type) {
    case XCB_KEY_PRESS: {
        const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
        swallow = m_order.serverPress(key->event, key->detail, key->state, key->time);
        break;
    }
    case XCB_KEY_RELEASE: {
        const auto* key = reinterpret_cast<const xcb_key_release_event_t*>(event);
        m_order.serverRelease(key->detail, key->time);
        break;
    }
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT: {
        // Focus-in and focus-out events share one layout, so one cast serves both.
        const auto* focus = reinterpret_cast<const xcb_focus_in_event_t*>(event);
        // Not the moves that only follow the pointer, nor those to a window inside ours.
        if (focus->detail == XCB_NOTIFY_DETAIL_POINTER || focus->detail == XCB_NOTIFY_DETAIL_INFERIOR)
            m_order.serverOther();
        else if (type == XCB_FOCUS_OUT)
            m_order.serverFocusOut(focus->event);
        else
            m_order.serverFocusIn();
        break;
    }
    default:
        // The mark is reported here too before it is swallowed: its arrival is what tells m_order
        // that no press came directly behind the release.
        m_order.serverOther();
        if (type == XCB_CLIENT_MESSAGE)
            swallow = reinterpret_cast<const xcb_client_message_event_t*>(event)->type == m_markerAtom;
        if (m_xkbFirstEvent && type == m_xkbFirstEvent) {
            // All XKB notices share one event code; the second byte tells them apart.
            const std::uint8_t xkbType = reinterpret_cast<const std::uint8_t*>(event)[1];
            if (xkbType == XCB_XKB_NEW_KEYBOARD_NOTIFY || xkbType == XCB_XKB_MAP_NOTIFY) {
                // Only marked here, since loading asks the server several questions; a burst of
                // notices costs one load, at the next hasKeymap.
                m_keymapStale = true;
                m_order.keymapChanged();
            }
        }
        break;
    }
    // Any of the events above may have made something due, so this is asked after each of them.
    deliverSoon();
    return swallow;
}

} // namespace platform
