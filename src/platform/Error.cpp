/*
 * Turns a numeric file error code into an Error that carries the code, with a general text for
 * codes not listed.
 */
#include "platform/Error.h"

namespace platform {

Error fileError(int code)
{
    switch (code) {
    case 2:
        return Error("File not found", code);
    case 3:
        return Error("Invalid filename", code);
    case 4:
        return Error("Too many open files", code);
    case 5:
        return Error("File access denied", code);
    default:
        return Error("I/O error " + std::to_string(code), code);
    }
}

} // namespace platform
