// Under a file-size limit of three bytes, with the limit's signal at its
// default: after the start-up call, writing or sizing past the limit fails
// with EFBIG and the process goes on.
#include "ChildWithFileSizeLimit.h"
#include "commandline/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

std::string outcome(long result)
{
    if (result >= 0)
        return std::to_string(result);
    return errno == EFBIG ? "EFBIG" : "errno " + std::to_string(errno);
}

TEST(FileSizeLimit, WritesPastItFailWithEfbigAndTheProcessGoesOn)
{
    const std::string seen = inChildWithFileSizeLimit(3, [] {
        commandline::failWritesPastFileSizeLimit();
        // The same kind of file as a window surface's shared memory.
        const int fd = ::memfd_create("limited", MFD_CLOEXEC);
        if (fd < 0)
            return std::string("no memfd");
        std::string said = "write " + outcome(::write(fd, "12345", 5));
        said += ", write on " + outcome(::write(fd, "45", 2));
        said += ", size for a surface " + outcome(::ftruncate(fd, 4 << 20));
        ::close(fd);
        return said;
    });
    EXPECT_EQ(seen, "write 3, write on EFBIG, size for a surface EFBIG");
}

} // namespace
