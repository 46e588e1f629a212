/*
 * Times four drawing steps of the worst-case load separately: background rows, enemy pictures,
 * explosion images and the copy of the back buffer to the form. Each benchmark builds its own
 * world first, outside the timed loop, then draws through the shared globals BackBuffer, Form1 and
 * Enemies. Passes draw over the same canvas again, with no restore between them.
 */
#include "BenchWorld.h"

#include <benchmark/benchmark.h>

// The worst-case tick's largest parts, each alone, to show where its time goes.

namespace {

void BM_PartBackground(benchmark::State& state)
{
    BenchWorld world(BenchWorld::Load::WorstCase);
    platform::Canvas& canvas = BackBuffer->canvas();
    for (auto _ : state) {
        for (int row = 0; row < 8; ++row)
            Form1->ImageList1.drawRow(canvas, -20, row * 100, 0, 14);
        benchmark::ClobberMemory();
    }
}

void BM_PartEnemyPictures(benchmark::State& state)
{
    BenchWorld world(BenchWorld::Load::WorstCase);
    platform::Canvas& canvas = BackBuffer->canvas();
    for (auto _ : state) {
        // Enemies are numbered from 1, so the loop includes EnemyCount itself.
        for (int i = 1; i <= EnemyCount; ++i)
            Enemies[i].Draw(canvas);
        benchmark::ClobberMemory();
    }
}

void BM_PartExplosionImages(benchmark::State& state)
{
    BenchWorld world(BenchWorld::Load::WorstCase);
    platform::Canvas& canvas = BackBuffer->canvas();
    for (auto _ : state) {
        for (int i = 1; i <= EnemyCount; ++i)
            Form1->BamList.draw(canvas, Enemies[i].X, Enemies[i].Y, 2);
        benchmark::ClobberMemory();
    }
}

void BM_PartPresent(benchmark::State& state)
{
    BenchWorld world(BenchWorld::Load::WorstCase);
    const platform::Rect frame { 0, 0, BackBufferWidth, BackBufferHeight };
    for (auto _ : state) {
        // One rectangle serves as both source and destination, so the copy keeps size and
        // position.
        Form1->canvas().copyRect(frame, BackBuffer->canvas(), frame);
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(BM_PartBackground)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PartEnemyPictures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PartExplosionImages)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PartPresent)->Unit(benchmark::kMicrosecond);
