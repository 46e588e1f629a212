#include "gamefiles/TextFile.h"

#include "platform/Error.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace gamefiles {

namespace {

constexpr char EndOfFileMark = '\x1A';
constexpr std::size_t LargestChunk = 64 * 1024;
constexpr std::size_t SmallestChunk = 256;

// A small file is read in one piece (and the end found with a second read);
// a large one in chunks of fixed size.
std::size_t chunkFor(const struct stat& status)
{
    if (!S_ISREG(status.st_mode) || status.st_size < 0)
        return LargestChunk;
    const auto wanted = static_cast<std::uintmax_t>(status.st_size) + 1;
    return static_cast<std::size_t>(std::clamp<std::uintmax_t>(wanted, SmallestChunk, LargestChunk));
}

std::string systemPath(const std::string& path)
{
    std::string result = path;
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

bool folderExists(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    struct stat status {};
    return ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The game's code for an operating-system error.
int codeFor(int error)
{
    switch (error) {
    case ENOTDIR:
        return 3;
    case EMFILE:
    case ENFILE:
        return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        return 5;
    default:
        return error;
    }
}

// A missing file is told apart from a missing folder on its path, which the
// operating system reports alike.
int openCode(int error, const std::string& path)
{
    if (error == ENOENT)
        return folderExists(path) ? 2 : 3;
    return codeFor(error);
}

int openRetrying(const std::string& path, int flags, mode_t mode = 0)
{
    int fd;
    do
        fd = ::open(path.c_str(), flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Owns a descriptor until the open has fully succeeded.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

struct stat statusOf(int fd)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        throw platform::fileError(codeFor(errno));
    return status;
}

// The other program holding the file refuses the lock at once: nobody waits.
void lock(int fd, int kind)
{
    int result;
    do
        result = ::flock(fd, kind | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0)
        throw platform::fileError(errno == EWOULDBLOCK ? 32 : codeFor(errno));
}

// Files are opened without waiting so that a named pipe in a file's place
// cannot hang the program; reading and writing then wait as usual.
void stopNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        throw platform::fileError(codeFor(errno));
}

constexpr int OpenFlags = O_CLOEXEC | O_NONBLOCK;

} // namespace

TextFile::~TextFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void TextFile::openRead(const std::string& path)
{
    close();
    const std::string name = systemPath(path);
    Descriptor fd(openRetrying(name, O_RDONLY | OpenFlags));
    if (fd.get() < 0)
        throw platform::fileError(openCode(errno, name));
    const struct stat status = statusOf(fd.get());
    // A folder opens for reading on Linux; it is no text file.
    if (S_ISDIR(status.st_mode))
        throw platform::fileError(5);
    lock(fd.get(), LOCK_SH);
    stopNonBlocking(fd.get());

    m_fd = fd.release();
    m_buffer.clear();
    m_position = 0;
    m_chunk = chunkFor(status);
    m_eof = false;
}

void TextFile::openWrite(const std::string& path)
{
    close();
    const std::string name = systemPath(path);
    Descriptor fd(openRetrying(name, O_WRONLY | OpenFlags));
    bool created = false;
    if (fd.get() < 0 && errno == ENOENT) {
        fd.reset(openRetrying(name, O_WRONLY | O_CREAT | O_EXCL | OpenFlags, 0666));
        created = fd.get() >= 0;
    }
    if (fd.get() < 0)
        throw platform::fileError(openCode(errno, name));

    const struct stat status = statusOf(fd.get());
    // Root may write anything; a read-only file is still refused, as for everyone.
    if (!created && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        throw platform::fileError(5);
    // The file is cut only once the lock is held, so a refused writer changes nothing.
    lock(fd.get(), LOCK_EX);
    if (S_ISREG(status.st_mode) && ::ftruncate(fd.get(), 0) != 0)
        throw platform::fileError(codeFor(errno));
    stopNonBlocking(fd.get());

    m_fd = fd.release();
    m_buffer.clear();
    m_position = 0;
    m_eof = false;
}

void TextFile::close()
{
    if (m_fd < 0)
        return;
    const int fd = std::exchange(m_fd, -1);
    m_buffer.clear();
    m_position = 0;
    m_chunk = 0;
    m_eof = false;
    // After EINTR the descriptor is already released on Linux.
    if (::close(fd) != 0 && errno != EINTR)
        throw platform::fileError(codeFor(errno));
}

bool TextFile::isOpen() const
{
    return m_fd >= 0;
}

bool TextFile::fill()
{
    if (m_fd < 0)
        throw platform::fileError(EBADF);
    if (m_eof)
        return false;
    m_buffer.resize(m_chunk == 0 ? LargestChunk : m_chunk);
    ssize_t count;
    do
        count = ::read(m_fd, m_buffer.data(), m_buffer.size());
    while (count < 0 && errno == EINTR);
    if (count < 0) {
        m_buffer.clear();
        m_position = 0;
        throw platform::fileError(codeFor(errno));
    }
    m_buffer.resize(static_cast<std::size_t>(count));
    m_position = 0;
    m_eof = count == 0;
    return !m_eof;
}

std::string TextFile::readLine()
{
    std::string line;
    for (;;) {
        if (m_position == m_buffer.size() && !fill())
            break;
        const std::string_view rest = std::string_view(m_buffer).substr(m_position);
        const std::size_t stop = rest.find_first_of("\n\x1A");
        line.append(rest.substr(0, stop));
        if (stop == std::string_view::npos) {
            m_position = m_buffer.size();
            continue;
        }
        // The end-of-file mark stays unread: from here on the file counts as ended.
        if (rest[stop] == EndOfFileMark) {
            m_position += stop;
            break;
        }
        m_position += stop + 1;
        break;
    }
    // A CR either stands before the LF that ends the line or is dropped.
    std::erase(line, '\r');
    return line;
}

bool TextFile::atEnd()
{
    if (m_position == m_buffer.size() && !fill())
        return true;
    return m_buffer[m_position] == EndOfFileMark;
}

void TextFile::write(std::string_view text)
{
    if (m_fd < 0)
        throw platform::fileError(EBADF);
    while (!text.empty()) {
        const ssize_t count = ::write(m_fd, text.data(), text.size());
        if (count < 0) {
            if (errno == EINTR)
                continue;
            throw platform::fileError(codeFor(errno));
        }
        text.remove_prefix(static_cast<std::size_t>(count));
    }
}

} // namespace gamefiles
