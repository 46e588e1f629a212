/*
 * Times single calls of the form's timer handler under a typical and a worst-case load. The world
 * is restored before each call, so every timed tick starts from the same state.
 */
#include "BenchWorld.h"

#include <benchmark/benchmark.h>

namespace {

void tickOn(benchmark::State& state, BenchWorld::Load load)
{
    BenchWorld world(load);
    for (auto _ : state) {
        // Keeps the restoring out of the measured time.
        state.PauseTiming();
        world.restore();
        state.ResumeTiming();
        Form1->SpaceTimerTimer();
        benchmark::ClobberMemory();
    }
}

void BM_TickTypicalLevel(benchmark::State& state)
{
    tickOn(state, BenchWorld::Load::Typical);
}

void BM_TickWorstCase(benchmark::State& state)
{
    tickOn(state, BenchWorld::Load::WorstCase);
}

} // namespace

BENCHMARK(BM_TickTypicalLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickWorstCase)->Unit(benchmark::kMicrosecond);
