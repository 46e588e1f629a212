/*
 * Names the key behind a Qt key event. On an X server the keymap is fetched afresh for the call,
 * and scan code and active group are looked up in it. An event without a scan code, or a keymap
 * that cannot be had, leads to the reported symbol instead.
 */
#include "platform/qt/KeyNameOfEvent.h"

#include "platform/keys/KeyIdentity.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <xkbcommon/xkbcommon-x11.h>

#include <memory>

namespace platform {

namespace {

struct KeymapUnref {
    void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
};
struct ContextUnref {
    void operator()(xkb_context* context) const { xkb_context_unref(context); }
};
using Keymap = std::unique_ptr<xkb_keymap, KeymapUnref>;

// The server's keymap now; none where the program does not run on an X server.
Keymap serverKeymap()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection
        || !xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr))
        return nullptr;
    // The keymap holds its own reference to the context, so the context may be released on return.
    const std::unique_ptr<xkb_context, ContextUnref> context(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    if (!context || device < 0)
        return nullptr;
    return Keymap(xkb_x11_keymap_new_from_device(context.get(), connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS));
}

} // namespace

std::optional<KeyName> keyNameOfEvent(const QKeyEvent& event)
{
    if (event.nativeScanCode() != 0)
        if (const Keymap keymap = serverKeymap()) {
            // An XKB-aware client finds the active group in bits 13 and 14 of the state.
            const xkb_layout_index_t group = (event.nativeModifiers() >> 13) & 3;
            // Once there is a keymap its answer is final, even an empty one: the symbol is not
            // tried. A state of 0x2001 gives group 1.
            return keyNameOf(keymap.get(), event.nativeScanCode(), group);
        }
    return KeyName::of(static_cast<xkb_keysym_t>(event.nativeVirtualKey()));
}

} // namespace platform
