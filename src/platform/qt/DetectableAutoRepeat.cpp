/*
 * Sends one request to the X server and waits for its reply, so the result reflects what the
 * server holds.
 */
#include "platform/qt/DetectableAutoRepeat.h"

#include "platform/qt/XcbReply.h"
#include "platform/qt/XcbXkb.h"

namespace platform {

bool requestDetectableAutoRepeat(xcb_connection_t* connection)
{
    constexpr std::uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    const XcbReply<xcb_xkb_per_client_flags_reply_t> flags(xcb_xkb_per_client_flags_reply(connection,
        xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0), nullptr));
    // No reply, or a flag supported yet left unset, counts as refusal.
    return flags && (flags->supported & flag) && (flags->value & flag);
}

} // namespace platform
