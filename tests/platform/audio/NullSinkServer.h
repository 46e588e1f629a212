#pragma once

#include <sys/types.h>

#include <filesystem>

// A sound server of our own (pulseaudio, where installed) playing into a null
// sink. While it lives, PULSE_SERVER points the program's sound at it.
class NullSinkServer {
public:
    NullSinkServer();
    ~NullSinkServer();
    NullSinkServer(const NullSinkServer&) = delete;
    NullSinkServer& operator=(const NullSinkServer&) = delete;

    // False if pulseaudio is not installed or did not start.
    bool running() const { return m_running; }

private:
    std::filesystem::path m_folder;
    pid_t m_server = -1;
    bool m_running = false;
};
