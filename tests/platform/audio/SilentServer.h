#pragma once

#include <filesystem>
#include <string>

// A sound server's socket that takes every connection and never answers:
// the kernel completes the connections, nothing reads or writes them. While
// it lives, PULSE_SERVER points the program's sound at it.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

private:
    std::filesystem::path m_folder;
    int m_socket = -1;
};

// The threads of this process, as the kernel lists them.
int threadCount();
