/*
 * Forks a child that opens the file and keeps it open for the lifetime of the parent's object. One
 * pipe brings a single byte back, 'y' or 'n', so the constructor returns only after the attempt is
 * decided. The other carries no data: closing its write end gives the child end of file, which
 * lets it exit, and the destructor then reaps it.
 */
#include "HeldFile.h"

#include "gamefiles/SystemFile.h"
#include "gamefiles/TextFile.h"
#include "platform/component/Error.h"

#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

HeldFile::HeldFile(const std::string& path, Mode mode)
{
    int ready[2];
    int release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0)
        throw std::runtime_error("pipe");
    m_child = ::fork();
    if (m_child < 0)
        throw std::runtime_error("fork");
    // The child drops its own copy of the release pipe's write end, or its read would never see
    // end of file.
    if (m_child == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        char answer = 'y';
        namespace system = gamefiles::system;
        gamefiles::TextFile file;
        system::Descriptor writer;
        try {
            if (mode == Mode::Reading) {
                file.openRead(path);
            } else {
                // A save holds the file this way from its start to its end.
                writer = system::Descriptor(system::openNow(system::systemPath(path), O_WRONLY));
                if (!writer)
                    answer = 'n';
                else
                    system::lockNow(writer.get(), LOCK_EX, system::Access::Writing);
            }
        } catch (const platform::Error&) {
            answer = 'n';
        }
        (void)!::write(ready[1], &answer, 1);
        // Holds the file until the parent closes its end of the pipe.
        char ignored;
        (void)!::read(release[0], &ignored, 1);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    m_release = release[1];
    char answer = 'n';
    // A child that dies before answering also counts as not holding.
    const bool answered = ::read(ready[0], &answer, 1) == 1;
    ::close(ready[0]);
    m_holding = answered && answer == 'y';
}

HeldFile::~HeldFile()
{
    ::close(m_release);
    int status = 0;
    ::waitpid(m_child, &status, 0);
}
