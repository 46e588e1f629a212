#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// The one error type of the system. Thrown by a failing operation, it ends
// the event handler that is running; the application catches it at the edge
// of the event loop and shows its text in the error box (Application::deliver).
// File errors carry the operating system's code; other errors carry 0.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& text, int code = 0)
        : std::runtime_error(text)
        , m_code(code)
    {
    }

    int code() const { return m_code; }

private:
    int m_code;
};

// The game's file error codes. Most are the operating system's own; the
// last three stand for conditions that it reports with codes of other meanings
// (an I/O error would otherwise read as 5, "File access denied").
namespace fileCode {
inline constexpr int NotFound = 2;
inline constexpr int InvalidName = 3;
inline constexpr int TooManyOpen = 4;
inline constexpr int AccessDenied = 5;
inline constexpr int HeldByOther = 32;
inline constexpr int ReadFailed = 100;
inline constexpr int WriteFailed = 101;
inline constexpr int NotRegular = 102;
} // namespace fileCode

// The file error for a code: 2 "File not found", 3 "Invalid filename",
// 4 "Too many open files", 5 "File access denied", 100 "Disk read error",
// 101 "Disk write error", 102 "Not a regular file", any other "I/O error N".
Error fileError(int code);

} // namespace platform
