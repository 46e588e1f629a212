/*
 * Starts a private pulseaudio process in a temporary folder and points this process at its socket.
 * The constructor writes the server's configuration, spawns it and waits up to ten seconds for the
 * socket; only then does it set PULSE_SERVER and report running. The destructor undoes this in
 * turn: variable, process, folder.
 */
#include "NullSinkServer.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

extern char** environ;

NullSinkServer::NullSinkServer()
{
    std::string folder = (std::filesystem::temp_directory_path() / "null-sink.XXXXXX").string();
    // mkdtemp writes the final name over the X's in the string itself, so folder is valid only
    // after this call.
    if (!mkdtemp(folder.data()))
        throw std::runtime_error("no temporary folder");
    m_folder = folder;
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the server reads it.
    std::ofstream(m_folder / "default.pa") << "load-module module-null-sink sink_name=nothing\n"
                                              "set-default-sink nothing\n"
                                              "load-module module-native-protocol-unix auth-anonymous=1\n";
    const std::string config = (m_folder / "default.pa").string();
    const std::string home = "HOME=" + folder;
    const std::string runtime = "XDG_RUNTIME_DIR=" + folder;
    const char* path = std::getenv("PATH");
    const std::string search = std::string("PATH=") + (path ? path : "/usr/bin:/bin");
    // The server gets these three variables and nothing else of our environment, which keeps its
    // files inside the folder. The strings above own the memory and must live until the spawn.
    char* const environment[] = { const_cast<char*>(home.c_str()), const_cast<char*>(runtime.c_str()),
                                  const_cast<char*>(search.c_str()), nullptr };
    char* const arguments[] = { const_cast<char*>("pulseaudio"), const_cast<char*>("-n"), const_cast<char*>("-F"),
                                const_cast<char*>(config.c_str()), const_cast<char*>("--daemonize=no"),
                                const_cast<char*>("--exit-idle-time=-1"), const_cast<char*>("--log-target=file:/dev/null"),
                                nullptr };
    if (posix_spawnp(&m_server, "pulseaudio", nullptr, nullptr, arguments, environment) != 0) {
        m_server = -1;
        return;
    }
    const std::filesystem::path socket = m_folder / "pulse" / "native";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(socket)) {
        // With WNOHANG, waitpid gives 0 while the server still runs; anything else means it has
        // ended and no socket will come.
        if (std::chrono::steady_clock::now() > deadline || waitpid(m_server, nullptr, WNOHANG) != 0)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    setenv("PULSE_SERVER", ("unix:" + socket.string()).c_str(), 1);
    unsetenv("SDL_AUDIODRIVER");
    m_running = true;
}

NullSinkServer::~NullSinkServer()
{
    unsetenv("PULSE_SERVER");
    if (m_server > 0) {
        kill(m_server, SIGTERM);
        // Waits for the exit, so that no zombie is left and the server no longer uses the folder
        // when it is removed.
        waitpid(m_server, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}
