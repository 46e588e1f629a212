#pragma once

#include <string>
#include <sys/stat.h>
#include <sys/types.h>

// What the text files and the saves share of the operating system: paths,
// error codes, descriptors and locks. Every failure throws platform::fileError.
namespace gamefiles::system {

// Whether a failure happened while reading or while writing: an I/O error is
// reported as a read error or a write error.
enum class Access {
    Reading,
    Writing,
};

// The path with "\" turned into "/".
std::string systemPath(const std::string& path);
// The folder a path names its file in ("." for a bare name).
std::string folderOf(const std::string& path);

// The game's code for an operating-system error.
int codeFor(int error, Access access);
// The code for a failed open: a missing file is told apart from a missing
// folder on its path, which the operating system reports alike.
int openCode(int error, const std::string& path, Access access);

// Owns a descriptor and closes it, without reporting, unless released.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept;
    Descriptor& operator=(Descriptor&& other) noexcept;

    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    int release();
    // Closes now and reports a failure.
    void close(Access access);

private:
    int m_fd = -1;
};

// Opens without waiting, so that a named pipe in a file's place cannot hang the
// program; -1 with errno set on failure.
int openNow(const std::string& path, int flags, mode_t mode = 0);
struct stat statusOf(int fd, Access access);
// Takes a shared (LOCK_SH) or exclusive (LOCK_EX) lock at once: the other
// program holding the file makes it code 32, and nobody waits.
void lockNow(int fd, int kind, Access access);

} // namespace gamefiles::system
