#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace platform {

// An xcb reply (or error), which xcb allocates with malloc.
struct XcbFree {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using XcbReply = std::unique_ptr<Reply, XcbFree>;

// Whether the server carried out a checked request; waits for its answer.
inline bool succeeded(xcb_connection_t* connection, xcb_void_cookie_t cookie)
{
    return !XcbReply<xcb_generic_error_t>(xcb_request_check(connection, cookie));
}

} // namespace platform
