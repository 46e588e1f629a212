/*
 * Turns a file error code into an Error holding a readable text and the code itself, so a catcher
 * can still tell failures apart by code().
 */
#include "platform/component/Error.h"

namespace platform {

Error fileError(int code)
{
    switch (code) {
    case fileCode::NotFound:
        return Error("File not found", code);
    case fileCode::InvalidName:
        return Error("Invalid filename", code);
    case fileCode::TooManyOpen:
        return Error("Too many open files", code);
    case fileCode::AccessDenied:
        return Error("File access denied", code);
    case fileCode::ReadFailed:
        return Error("Disk read error", code);
    case fileCode::WriteFailed:
        return Error("Disk write error", code);
    case fileCode::NotRegular:
        return Error("Not a regular file", code);
    default:
        // HeldByOther has no case of its own, so 32 reads "I/O error 32".
        return Error("I/O error " + std::to_string(code), code);
    }
}

} // namespace platform
