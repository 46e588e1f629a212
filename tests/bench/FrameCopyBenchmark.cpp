#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The floor for any frame: one plain copy of a 1300 x 800 frame of 32-bit pixels.
void BM_MemcpyFrame(benchmark::State& state)
{
    constexpr std::size_t pixels = 1300 * 800;
    std::vector<std::uint32_t> from(pixels, 0xFF102030u);
    std::vector<std::uint32_t> to(pixels, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), pixels * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(pixels * sizeof(std::uint32_t)));
}

} // namespace

BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMicrosecond);
