/*
 * Runs the progress reader as a child process, tied to this one by two pipes. The constructor
 * waits for its first line; finish() then ends its input, collects the remaining output and reaps
 * the process.
 */
#include "ReaderProcess.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace {

void closeIfOpen(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

ReaderProcess::ReaderProcess()
{
    int input[2];
    int output[2];
    // Close-on-exec keeps the child from inheriting the original pipe ends. With a copy of
    // input[1] it would never see its own input end.
    if (::pipe2(input, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");
    if (::pipe2(output, O_CLOEXEC) != 0) {
        ::close(input[0]);
        ::close(input[1]);
        throw std::runtime_error("pipe");
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    char program[] = PROGRESS_READER;
    char* argv[] = { program, nullptr };
    const int spawned = ::posix_spawn(&m_pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    // Only these two ends stay open here; if output[1] did too, readLine() would never reach the
    // end of the output.
    m_input = input[1];
    m_output = output[0];
    if (spawned != 0) {
        // The destructor does not run when a constructor throws, so the pipes are closed here.
        m_pid = -1;
        closeIfOpen(m_input);
        closeIfOpen(m_output);
        throw std::runtime_error("cannot start " PROGRESS_READER);
    }
    m_firstLine = readLine();
}

ReaderProcess::~ReaderProcess()
{
    if (m_pid > 0)
        finish();
}

// Bytes read past the line end wait in m_pending for the next call. At the end of the output
// whatever is left is returned, then empty strings.
std::string ReaderProcess::readLine()
{
    for (;;) {
        const std::size_t end = m_pending.find('\n');
        if (end != std::string::npos) {
            std::string line = m_pending.substr(0, end);
            m_pending.erase(0, end + 1);
            return line;
        }
        char buffer[256];
        const ssize_t count = ::read(m_output, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return std::exchange(m_pending, {});
        m_pending.append(buffer, static_cast<std::size_t>(count));
    }
}

std::string ReaderProcess::finish()
{
    if (m_pid <= 0)
        return {};
    // The end of its input ends the reader's wait.
    closeIfOpen(m_input);
    std::string rest;
    for (std::string line = readLine(); !line.empty(); line = readLine())
        rest += line + "\n";
    closeIfOpen(m_output);

    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Marks the process as reaped, so that a second finish(), or the destructor, does not wait for
    // it again.
    m_pid = -1;
    m_exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return rest;
}
