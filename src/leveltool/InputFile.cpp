/*
 * Screens a level file by its status alone, before the game opens it, and makes raw line text fit
 * for a one-line message. An empty refusal means the file may go on to the game.
 */
#include "leveltool/InputFile.h"

#include <cstdio>
#include <sys/stat.h>

namespace leveltool {

namespace {

const char* kindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

} // namespace

std::string refusalFor(const std::string& path)
{
    struct stat status {};
    // Folders and missing files go on to the game's open, which names them.
    if (::stat(path.c_str(), &status) != 0 || S_ISDIR(status.st_mode))
        return {};
    if (!S_ISREG(status.st_mode))
        return std::string("not a level file: it is ") + kindOf(status.st_mode);
    // The limit itself still passes: 16777216 bytes are accepted, 16777217 refused.
    if (static_cast<std::uintmax_t>(status.st_size) > LargestLevelFile)
        return "not a level file: " + std::to_string(status.st_size) + " bytes is more than any level holds ("
            + std::to_string(LargestLevelFile) + " at most)";
    return {};
}

std::string quoted(const std::string& text, bool shortened)
{
    std::string result = "\"";
    for (const char c : text) {
        // Where char is signed, a byte such as 0xE9 would be negative and print as more than two
        // hex digits.
        const auto byte = static_cast<unsigned char>(c);
        // Backslashes are doubled so that a literal \x41 in the file cannot be mistaken for an
        // escaped byte.
        if (byte == '"' || byte == '\\') {
            result += '\\';
            result += c;
        } else if (byte >= 0x20 && byte < 0x7F) {
            result += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            result += escaped;
        }
    }
    result += shortened ? "...\"" : "\"";
    return result;
}

} // namespace leveltool
