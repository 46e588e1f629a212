/*
 * Reads a whole file into memory, telling a missing file (nothing) from one that is there but
 * cannot be read (an exception). The path is first judged by its type, then opened and read in
 * pieces until the end.
 */
#include "settings/FileBytes.h"

#include "platform/component/Error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace settings {

namespace {

[[noreturn]] void cannotRead(int error) { throw platform::Error(std::string("cannot be read: ") + std::strerror(error)); }

} // namespace

std::optional<std::string> fileBytes(const std::filesystem::path& path)
{
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // Tested before `error`, since a missing file can set the error code as well and would then be
    // reported as unreadable.
    if (status.type() == std::filesystem::file_type::not_found)
        return std::nullopt;
    if (status.type() == std::filesystem::file_type::directory)
        throw platform::Error("is a folder, not a file");
    if (error)
        cannotRead(error.value());
    if (status.type() != std::filesystem::file_type::regular)
        throw platform::Error("is not a regular file");
    // Without waiting, as the game opens its files: a pipe put in the file's
    // place meanwhile cannot hang the program.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        cannotRead(errno);
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any byte came, so it is tried again.
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            // close() may change errno, so the reason is saved first.
            const int readError = errno;
            ::close(fd);
            cannotRead(readError);
        }
        // Zero is the end of the file; a short count is not, so the loop goes on after one.
        if (count == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return bytes;
}

} // namespace settings
