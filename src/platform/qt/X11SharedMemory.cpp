#include "platform/qt/X11SharedMemory.h"

#include "platform/qt/XcbReply.h"

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <unistd.h>

namespace platform {

namespace {

struct Version {
    int major = 0;
    int minor = 0;
};

// The server's MIT-SHM version; 0.0 where it has none.
Version shmVersion(xcb_connection_t* connection)
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_shm_id);
    if (!extension || !extension->present)
        return {};
    const XcbReply<xcb_shm_query_version_reply_t> reply(xcb_shm_query_version_reply(connection, xcb_shm_query_version(connection), nullptr));
    if (!reply)
        return {};
    return { reply->major_version, reply->minor_version };
}

// Attached for writing too: the server refuses to make a pixmap (which a
// scaled frame is shown from) of a segment it may only read.
constexpr std::uint8_t ReadOnly = 0;

bool attached(xcb_connection_t* connection, xcb_void_cookie_t cookie)
{
    const XcbReply<xcb_generic_error_t> error(xcb_request_check(connection, cookie));
    return !error;
}

// Anonymous memory whose file descriptor is handed to the server (MIT-SHM 1.2):
// works where the server cannot see this process's System V segments.
// It is sized like a file, so a file-size limit refuses it (EFBIG); System V
// memory, which no such limit covers, is tried next.
void* attachMappedFile(xcb_connection_t* connection, std::size_t bytes, std::uint32_t segment)
{
    const int fd = memfd_create("surface", MFD_CLOEXEC);
    if (fd < 0)
        return nullptr;
    void* memory = ftruncate(fd, static_cast<off_t>(bytes)) == 0
        ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
        : MAP_FAILED;
    if (memory == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    // The request takes the descriptor and closes it once sent.
    if (!attached(connection, xcb_shm_attach_fd_checked(connection, segment, fd, ReadOnly))) {
        munmap(memory, bytes);
        return nullptr;
    }
    return memory;
}

void* attachSystemV(xcb_connection_t* connection, std::size_t bytes, std::uint32_t segment)
{
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0)
        return nullptr;
    void* memory = shmat(id, nullptr, 0);
    const bool ok = memory != reinterpret_cast<void*>(-1) && attached(connection, xcb_shm_attach_checked(connection, segment, static_cast<std::uint32_t>(id), ReadOnly));
    // Marked for removal now: it lasts until both this process and the server let go of it.
    shmctl(id, IPC_RMID, nullptr);
    if (!ok) {
        if (memory != reinterpret_cast<void*>(-1))
            shmdt(memory);
        return nullptr;
    }
    return memory;
}

} // namespace

std::unique_ptr<X11SharedMemory> X11SharedMemory::create(xcb_connection_t* connection, std::size_t pixelCount)
{
    if (!connection || xcb_connection_has_error(connection) || pixelCount == 0)
        return nullptr;
    const Version version = shmVersion(connection);
    if (version.major == 0 && version.minor == 0)
        return nullptr;
    const std::size_t bytes = pixelCount * sizeof(Pixel);
    const std::uint32_t segment = xcb_generate_id(connection);
    if (version.major > 1 || (version.major == 1 && version.minor >= 2)) {
        if (void* memory = attachMappedFile(connection, bytes, segment))
            return std::unique_ptr<X11SharedMemory>(
                new X11SharedMemory(connection, Kind::MappedFile, static_cast<Pixel*>(memory), pixelCount, segment));
    }
    if (void* memory = attachSystemV(connection, bytes, segment))
        return std::unique_ptr<X11SharedMemory>(
            new X11SharedMemory(connection, Kind::SystemV, static_cast<Pixel*>(memory), pixelCount, segment));
    return nullptr;
}

X11SharedMemory::X11SharedMemory(xcb_connection_t* connection, Kind kind, Pixel* pixels, std::size_t pixelCount, std::uint32_t segment)
    : m_connection(connection)
    , m_kind(kind)
    , m_pixels(pixels)
    , m_pixelCount(pixelCount)
    , m_segment(segment)
{
}

X11SharedMemory::~X11SharedMemory()
{
    xcb_shm_detach(m_connection, m_segment);
    xcb_flush(m_connection);
    if (m_kind == Kind::MappedFile)
        munmap(m_pixels, m_pixelCount * sizeof(Pixel));
    else
        shmdt(m_pixels);
}

} // namespace platform
