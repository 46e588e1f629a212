/*
 * Listens on a Unix socket in a temporary folder without ever accepting, and sets PULSE_SERVER to
 * it until destruction. The thread counter below is independent of it and lets a test compare the
 * number of threads before and after.
 */
#include "SilentServer.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

SilentServer::SilentServer()
{
    std::string folder = (std::filesystem::temp_directory_path() / "silent-server.XXXXXX").string();
    if (!mkdtemp(folder.data()))
        throw std::runtime_error("no temporary folder");
    m_folder = folder;
    const std::string path = (m_folder / "native").string();
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // The path must fit with its closing zero, hence >= here and the + 1 in the copy below.
    if (path.size() >= sizeof address.sun_path)
        throw std::runtime_error("socket path too long");
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    m_socket = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Listening is enough for clients to connect: up to the backlog, they wait in the kernel's
    // queue.
    if (m_socket < 0 || bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || listen(m_socket, 16) != 0)
        throw std::runtime_error("cannot listen on " + path);
    setenv("PULSE_SERVER", ("unix:" + path).c_str(), 1);
    unsetenv("SDL_AUDIODRIVER");
}

SilentServer::~SilentServer()
{
    unsetenv("PULSE_SERVER");
    close(m_socket);
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

int threadCount()
{
    // The thread sanitizer starts a thread of its own along with the
    // program's first: it is there before anything is counted.
    [[maybe_unused]] static const bool started = [] {
        // Runs once, on the first call, and is joined, so this thread itself is not counted.
        std::thread([] { }).join();
        return true;
    }();
    int count = 0;
    // Linux keeps one entry here for each live thread, the calling one included.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}
