#pragma once

#include <cstdlib>
#include <memory>

namespace platform {

// An xcb reply (or error), which xcb allocates with malloc.
struct XcbFree {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using XcbReply = std::unique_ptr<Reply, XcbFree>;

} // namespace platform
