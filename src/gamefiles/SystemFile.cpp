/*
 * Wraps the system calls behind the game's files so that callers get a usable value or a
 * platform::fileError carrying the game's code. openNow alone reports through errno, which the
 * caller hands to openCode together with the same path. The descriptor then belongs in a
 * Descriptor, and statusOf and lockNow work on it while it is open.
 */
#include "gamefiles/SystemFile.h"

#include "platform/component/Error.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace gamefiles::system {

namespace code = platform::fileCode;

std::string systemPath(const std::string& path)
{
    std::string result = path;
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

std::string folderOf(const std::string& path)
{
    // "a/b" gives "a", "b" gives ".", and "/b" gives "/" rather than an empty string.
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

int codeFor(int error, Access access)
{
    switch (error) {
    case ENOTDIR:
        return code::InvalidName;
    case EMFILE:
    case ENFILE:
        return code::TooManyOpen;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        return code::AccessDenied;
    case EIO:
        return access == Access::Reading ? code::ReadFailed : code::WriteFailed;
    // A named pipe without a reader, a socket, or a device with no driver.
    case ENXIO:
        return code::NotRegular;
    // An error without a code of its own passes through as the plain errno value.
    default:
        return error;
    }
}

int openCode(int error, const std::string& path, Access access)
{
    // The error comes in as a copy, so the stat here may overwrite errno without harm.
    if (error == ENOENT) {
        struct stat status {};
        const bool folderExists = ::stat(folderOf(path).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
        return folderExists ? code::NotFound : code::InvalidName;
    }
    return codeFor(error, access);
}

Descriptor::~Descriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// The source is left at -1, so only one of the two objects closes the descriptor.
Descriptor::Descriptor(Descriptor&& other) noexcept
    : m_fd(other.release())
{
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.release();
    }
    return *this;
}

int Descriptor::release() { return std::exchange(m_fd, -1); }

// The descriptor is given up before the result is looked at, so a throw here cannot lead the
// destructor to close the same number twice.
void Descriptor::close(Access access)
{
    if (m_fd < 0)
        return;
    // After EINTR the descriptor is already released on Linux.
    if (::close(release()) != 0 && errno != EINTR)
        throw platform::fileError(codeFor(errno, access));
}

int openNow(const std::string& path, int flags, mode_t mode)
{
    int fd;
    do
        fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

struct stat statusOf(int fd, Access access)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        throw platform::fileError(codeFor(errno, access));
    return status;
}

void lockNow(int fd, int kind, Access access)
{
    int result;
    do
        result = ::flock(fd, kind | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0)
        throw platform::fileError(errno == EWOULDBLOCK ? code::HeldByOther : codeFor(errno, access));
}

} // namespace gamefiles::system
