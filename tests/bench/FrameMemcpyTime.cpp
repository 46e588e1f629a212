/*
 * Runs 41 batches of 25 frame copies and times each batch on the calling thread's CPU clock. The
 * median batch gives the figure, so a few disturbed batches do not shift it.
 */
#include "FrameMemcpyTime.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

constexpr std::size_t Pixels = 1300 * 800;
constexpr int Batches = 41;
constexpr int CopiesPerBatch = 25;

} // namespace

double threadCpuMicroseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

double frameMemcpyMicroseconds()
{
    std::vector<std::uint32_t> from(Pixels, 0xFF102030u);
    std::vector<std::uint32_t> to(Pixels, 0);
    std::vector<double> perCopy;
    for (int batch = 0; batch < Batches; ++batch) {
        const double begin = threadCpuMicroseconds();
        for (int i = 0; i < CopiesPerBatch; ++i) {
            // Changes one source pixel before each copy, so the compiler cannot take the copy out
            // of the loop as repeated work.
            from[static_cast<std::size_t>(i)] ^= 1u;
            std::memcpy(to.data(), from.data(), Pixels * sizeof(std::uint32_t));
            // The copy must happen: its result is read.
            asm volatile("" : : "r"(to.data()) : "memory");
        }
        perCopy.push_back((threadCpuMicroseconds() - begin) / CopiesPerBatch);
    }
    // Puts only index 20 of 41 in its sorted place, which is the median.
    std::nth_element(perCopy.begin(), perCopy.begin() + Batches / 2, perCopy.end());
    return perCopy[Batches / 2];
}
