#include "gamefiles/TextFile.h"

#include "gamefiles/SystemFile.h"
#include "platform/component/Error.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace gamefiles {

namespace {

using system::Access;

constexpr char EndOfFileMark = '\x1A';
constexpr std::size_t LargestChunk = 64 * 1024;
constexpr std::size_t SmallestChunk = 256;

// A small file is read in one piece (and the end found with a second read);
// a large one in chunks of fixed size.
std::size_t chunkFor(std::uintmax_t size)
{
    return static_cast<std::size_t>(std::clamp<std::uintmax_t>(size + 1, SmallestChunk, LargestChunk));
}

} // namespace

TextFile::~TextFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void TextFile::openRead(const std::string& path)
{
    close();
    const std::string name = system::systemPath(path);
    system::Descriptor fd(system::openNow(name, O_RDONLY));
    if (!fd)
        throw platform::fileError(system::openCode(errno, name, Access::Reading));
    const struct stat status = system::statusOf(fd.get(), Access::Reading);
    // A folder opens for reading on Linux; it is no text file.
    if (S_ISDIR(status.st_mode))
        throw platform::fileError(platform::fileCode::AccessDenied);
    // A named pipe or a device could block or never end.
    if (!S_ISREG(status.st_mode))
        throw platform::fileError(platform::fileCode::NotRegular);
    system::lockNow(fd.get(), LOCK_SH, Access::Reading);

    m_fd = fd.release();
    start(static_cast<std::uintmax_t>(status.st_size));
}

void TextFile::openBytes(std::string_view bytes, std::size_t chunk)
{
    close();
    m_inMemory = true;
    m_bytes = bytes;
    start(bytes.size());
    if (chunk != 0)
        m_chunk = chunk;
}

void TextFile::start(std::size_t size)
{
    m_buffer.clear();
    m_position = 0;
    m_chunk = chunkFor(size);
    m_eof = false;
}

void TextFile::close()
{
    m_inMemory = false;
    m_bytes = {};
    m_buffer.clear();
    m_position = 0;
    m_chunk = 0;
    m_eof = false;
    system::Descriptor(std::exchange(m_fd, -1)).close(Access::Reading);
}

bool TextFile::isOpen() const
{
    return m_fd >= 0 || m_inMemory;
}

bool TextFile::fill()
{
    if (!isOpen())
        throw platform::fileError(EBADF);
    if (m_eof)
        return false;
    m_buffer.resize(m_chunk);
    m_position = 0;
    std::size_t count;
    if (m_inMemory) {
        count = std::min(m_chunk, m_bytes.size());
        std::memcpy(m_buffer.data(), m_bytes.data(), count);
        m_bytes.remove_prefix(count);
    } else {
        ssize_t result;
        do
            result = ::read(m_fd, m_buffer.data(), m_buffer.size());
        while (result < 0 && errno == EINTR);
        if (result < 0) {
            m_buffer.clear();
            throw platform::fileError(system::codeFor(errno, Access::Reading));
        }
        count = static_cast<std::size_t>(result);
    }
    m_buffer.resize(count);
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

} // namespace gamefiles
