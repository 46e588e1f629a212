/*
 * Ignores SIGXFSZ for the whole process; programs it execs inherit that.
 */
#include "commandline/FileSizeLimit.h"

#include <csignal>

namespace commandline {

void failWritesPastFileSizeLimit()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace commandline
