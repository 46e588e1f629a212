/*
 * Forks, lets the child run the callback under the limit and carries its answer back to the parent
 * as raw bytes through a pipe.
 */
#include "ChildWithFileSizeLimit.h"

#include <csignal>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

std::string inChildWithFileSizeLimit(rlim_t limit, const std::function<std::string()>& body)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        throw std::runtime_error("pipe");
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("fork");
    if (child == 0) {
        ::close(pipeEnds[0]);
        // Set before the callback runs, as a handler or an ignore setting would otherwise be
        // inherited through fork.
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit small { limit, limit };
        const std::string answer = ::setrlimit(RLIMIT_FSIZE, &small) == 0 ? body() : "no limit";
        (void)!::write(pipeEnds[1], answer.data(), answer.size());
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string answer;
    char chunk[256];
    ssize_t count;
    // Drain the pipe before waiting, since a child blocked on a full pipe would never exit.
    while ((count = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0)
        answer.append(chunk, static_cast<std::size_t>(count));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        return "ended by signal " + std::to_string(WTERMSIG(status));
    return answer;
}
