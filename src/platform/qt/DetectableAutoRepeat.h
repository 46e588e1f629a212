#pragma once

#include <xcb/xcb.h>

namespace platform {

// Asks the X server to send no release for a held key's auto-repeats to this
// connection, only the repeated presses and one release at the end. Returns
// whether the server agreed. The connection has set up the XKB extension.
bool requestDetectableAutoRepeat(xcb_connection_t* connection);

} // namespace platform
