#include "platform/qt/X11Keyboard.h"

#include "platform/keys/KeyIdentity.h"
#include "platform/qt/DetectableAutoRepeat.h"
#include "platform/qt/XcbReply.h"
#include "platform/qt/XcbXkb.h"

#include <QGuiApplication>
#include <QWidget>

#include <xkbcommon/xkbcommon-x11.h>

#include <cstring>
#include <utility>

namespace platform {

namespace {

X11Keyboard* theKeyboard = nullptr;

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
    theKeyboard = new X11Keyboard(x11->connection());
    qGuiApp->installNativeEventFilter(theKeyboard);
    // Gone before the application's event dispatcher is.
    qAddPostRoutine([] {
        delete theKeyboard;
        theKeyboard = nullptr;
    });
}

X11Keyboard* X11Keyboard::instance() { return theKeyboard; }

X11Keyboard::X11Keyboard(xcb_connection_t* connection)
    : m_connection(connection)
{
    std::uint8_t firstEvent = 0;
    m_hasXkb = xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
        XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &firstEvent, nullptr);
    if (m_hasXkb) {
        m_xkbFirstEvent = firstEvent;
        m_releasesAreReal = requestDetectableAutoRepeat(connection);
    }
    m_markerAtom = internAtom(connection, "_VANTOR_KEY_QUEUE_MARK");
    m_context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
}

X11Keyboard::~X11Keyboard()
{
    xkb_keymap_unref(m_keymap);
    xkb_context_unref(m_context);
}

void X11Keyboard::loadKeymap()
{
    m_keymapStale = false;
    xkb_keymap_unref(m_keymap);
    m_keymap = nullptr;
    if (!m_context || !m_hasXkb)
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

std::optional<std::uint16_t> X11Keyboard::virtualKey(std::uint32_t keycode, std::uint32_t state, const KeyBindings& bindings)
{
    if (!hasKeymap())
        return std::nullopt;
    // An XKB-aware client finds the active group in bits 13 and 14 of the state.
    const xkb_layout_index_t group = (state >> 13) & 3;
    return virtualKeyForKeycode(m_keymap, keycode, group, bindings);
}

void X11Keyboard::release(QWidget* window, std::uint32_t keycode, std::uint32_t time, std::function<void()> deliver)
{
    if (m_releasesAreReal) {
        deliver();
        return;
    }
    switch (m_filter.windowRelease(keycode, time)) {
    case ReleaseFilter::Decision::Deliver:
        deliver();
        break;
    case ReleaseFilter::Decision::Drop:
        break;
    case ReleaseFilter::Decision::Hold:
        m_heldWindow = window;
        m_heldDelivery = std::move(deliver);
        askForNextEvent(window);
        break;
    }
}

void X11Keyboard::settle()
{
    while (!m_repeatsDue.empty())
        deliverRepeat();
    settleHeld(true);
}

// One at a time, each from an event of its own: a repeat's handler may open
// a box, and the repeats due then reach the window inside the box's event
// loop, where they are dropped, as Qt drops key events behind a box.
void X11Keyboard::deliverRepeat()
{
    if (m_repeatsDue.empty())
        return;
    const Repeat repeat = m_repeatsDue.front();
    m_repeatsDue.pop_front();
    if (!m_repeatsDue.empty())
        deliverRepeatSoon();
    auto* target = dynamic_cast<RepeatTarget*>(repeat.window.data());
    if (target && target->takesRepeats())
        target->repeatPressed(repeat.keycode, repeat.down);
}

// Qt's event processing, which called the filter, is not run again from
// inside itself by a handler's box: the handler runs once the filter returned.
void X11Keyboard::deliverRepeatSoon()
{
    QMetaObject::invokeMethod(qGuiApp, [this] { deliverRepeat(); }, Qt::QueuedConnection);
}

void X11Keyboard::settleHeld(bool anotherKeyArrived)
{
    const auto decision = m_filter.settleHeld(anotherKeyArrived);
    if (!decision || *decision == ReleaseFilter::Decision::Hold)
        return;
    auto deliver = std::exchange(m_heldDelivery, nullptr);
    const bool windowAlive = !m_heldWindow.isNull();
    m_heldWindow.clear();
    if (*decision == ReleaseFilter::Decision::Deliver && deliver && windowAlive)
        deliver();
}

void X11Keyboard::pressArrived(std::uint32_t keycode, std::uint32_t state, std::uint32_t time, std::optional<HeldKeyRepeats::KeyDown> made)
{
    m_repeats.pressArrived(keycode, state, time, made);
}

void X11Keyboard::releaseArrived(std::uint32_t keycode, std::uint32_t time)
{
    m_repeats.releaseArrived(keycode, time);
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
    xcb_send_event(m_connection, false, mark.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&mark));
    xcb_flush(m_connection);
}

bool X11Keyboard::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t type = event->response_type & 0x7f;
    bool swallow = false;
    if (type == XCB_KEY_PRESS) {
        const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
        m_filter.serverPress(key->detail, key->time);
        // Where releases come only at the end, a press of a key that is down is a repeat.
        QWidget* window = m_releasesAreReal ? QWidget::find(key->event) : nullptr;
        auto* target = dynamic_cast<RepeatTarget*>(window);
        const bool takes = target && target->takesRepeats();
        if (auto down = m_repeats.serverPress(key->detail, key->state, key->time, takes)) {
            m_repeatsDue.push_back({ window, key->detail, *down });
            if (m_repeatsDue.size() == 1)
                deliverRepeatSoon();
            swallow = true;
        }
    } else if (type == XCB_KEY_RELEASE) {
        const auto* key = reinterpret_cast<const xcb_key_release_event_t*>(event);
        m_filter.serverRelease(key->detail, key->time);
        m_repeats.serverRelease(key->detail, key->time);
    } else {
        m_filter.serverOther();
        if (type == XCB_FOCUS_IN || type == XCB_FOCUS_OUT)
            m_repeats.focusChanged();
        if (type == XCB_CLIENT_MESSAGE)
            swallow = reinterpret_cast<const xcb_client_message_event_t*>(event)->type == m_markerAtom;
        if (m_xkbFirstEvent && type == m_xkbFirstEvent) {
            const std::uint8_t xkbType = reinterpret_cast<const std::uint8_t*>(event)[1];
            if (xkbType == XCB_XKB_NEW_KEYBOARD_NOTIFY || xkbType == XCB_XKB_MAP_NOTIFY) {
                m_keymapStale = true;
                m_repeats.keymapChanged();
            }
        }
    }
    // The window learns what became of a kept release once Qt has passed on
    // the events it is handling now.
    if (m_heldDelivery && m_heldWindow)
        QMetaObject::invokeMethod(m_heldWindow, [this] { settleHeld(false); }, Qt::QueuedConnection);
    return swallow;
}

} // namespace platform
