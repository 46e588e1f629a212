// The yardstick for the figures: CPU time of one plain memcpy of a 1300 x 800
// frame of 32-bit pixels on this machine, now. Prints the median over many
// batches in microseconds, alone on one line, so a script can divide by it.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

constexpr std::size_t Pixels = 1300 * 800;
constexpr int Batches = 41;
constexpr int CopiesPerBatch = 25;

double cpuMicroseconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

} // namespace

int main()
{
    std::vector<std::uint32_t> from(Pixels, 0xFF102030u);
    std::vector<std::uint32_t> to(Pixels, 0);
    std::vector<double> perCopy;
    for (int batch = 0; batch < Batches; ++batch) {
        const double begin = cpuMicroseconds();
        for (int i = 0; i < CopiesPerBatch; ++i) {
            from[static_cast<std::size_t>(i)] ^= 1u;
            std::memcpy(to.data(), from.data(), Pixels * sizeof(std::uint32_t));
            // The copy must happen: its result is read.
            asm volatile("" : : "r"(to.data()) : "memory");
        }
        perCopy.push_back((cpuMicroseconds() - begin) / CopiesPerBatch);
    }
    std::nth_element(perCopy.begin(), perCopy.begin() + Batches / 2, perCopy.end());
    std::printf("%.1f\n", perCopy[Batches / 2]);
    return 0;
}
