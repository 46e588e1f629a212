#include "platform/qt/X11SharedMemory.h"

#include "platform/qt/XcbReply.h"

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <unistd.h>

namespace platform {

namespace {

// What the server's MIT-SHM can do, asked once for each segment.
struct Abilities {
    bool present = false;
    // Segments handed over as file descriptors, from version 1.2.
    bool fileDescriptors = false;
    bool pixmaps = false;
};

Abilities abilities(xcb_connection_t* connection)
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_shm_id);
    if (!extension || !extension->present)
        return {};
    const XcbReply<xcb_shm_query_version_reply_t> reply(xcb_shm_query_version_reply(connection, xcb_shm_query_version(connection), nullptr));
    if (!reply)
        return {};
    return { true, reply->major_version > 1 || (reply->major_version == 1 && reply->minor_version >= 2),
        reply->shared_pixmaps && reply->pixmap_format == XCB_IMAGE_FORMAT_Z_PIXMAP };
}

// Attached for writing too: the server refuses to make a pixmap (which a
// scaled frame is shown from) of a segment it may only read.
constexpr std::uint8_t ReadOnly = 0;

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
    if (!succeeded(connection, xcb_shm_attach_fd_checked(connection, segment, fd, ReadOnly))) {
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
    const bool ok = memory != reinterpret_cast<void*>(-1) && succeeded(connection, xcb_shm_attach_checked(connection, segment, static_cast<std::uint32_t>(id), ReadOnly));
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
    const Abilities server = abilities(connection);
    if (!server.present)
        return nullptr;
    const std::size_t bytes = pixelCount * sizeof(Pixel);
    const std::uint32_t segment = xcb_generate_id(connection);
    if (server.fileDescriptors) {
        if (void* memory = attachMappedFile(connection, bytes, segment))
            return std::unique_ptr<X11SharedMemory>(new X11SharedMemory(connection, Kind::MappedFile,
                static_cast<Pixel*>(memory), pixelCount, segment, server.pixmaps));
    }
    if (void* memory = attachSystemV(connection, bytes, segment))
        return std::unique_ptr<X11SharedMemory>(
            new X11SharedMemory(connection, Kind::SystemV, static_cast<Pixel*>(memory), pixelCount, segment, server.pixmaps));
    return nullptr;
}

X11SharedMemory::X11SharedMemory(xcb_connection_t* connection, Kind kind, Pixel* pixels, std::size_t pixelCount, std::uint32_t segment,
    bool pixmaps)
    : m_connection(connection)
    , m_kind(kind)
    , m_pixels(pixels)
    , m_pixelCount(pixelCount)
    , m_segment(segment)
    , m_pixmaps(pixmaps)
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
