/*
 * Replaces the program's global new and delete with versions built on malloc and free that can
 * count allocations. A test sets up its world, clears the count, switches counting on around the
 * ticks alone and reads the result afterwards. The replacement applies to the whole test program,
 * but outside that span nothing is counted.
 */
#include "WorldFixture.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Counts the allocations made while a test looks, to show that a frame tick
// allocates nothing.

namespace {

std::atomic<bool> counting { false };
std::atomic<long> allocations { 0 };

void* allocate(std::size_t size)
{
    if (counting)
        ++allocations;
    // malloc may return null for size 0, while operator new must return a usable pointer, so at
    // least one byte is asked for.
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using TickAllocationTest = WorldFixture;

TEST_F(TickAllocationTest, ABusyTickAllocatesNothing)
{
    for (int i = 0; i < 100; ++i) {
        TEnemy& enemy = addEnemy(TEnemy { .X = 100 + 10 * i, .Y = 50 + 6 * i, .Health = 60, .Frame = static_cast<std::uint8_t>(i % 8),
            .SpeedX = -3, .TrackSpeed = 2, .ShotDamage = 1, .ShotSpeedFactor = 2, .FireInterval = 0 });
        // Set after addEnemy has given the start state, so every third enemy, 34 in all, is still
        // to explode in the first tick.
        if (i % 3 == 0)
            enemy.Health = 0;
    }
    for (int i = 1; i <= 14; ++i)
        PlacePlayerShot(PlayerShot::Laser);
    Level = 10;
    // The last enemy is past the left edge, so each of the five ticks ends a level: 10 becomes 15.
    Enemies[100].X = -150;

    allocations = 0;
    counting = true;
    for (int t = 0; t < 5; ++t)
        tick();
    // Switched off before the checks, which may allocate themselves.
    counting = false;

    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(Level, 15) << "the ticks did run, firing, exploding and ending the level";
    EXPECT_GT(EnemyShotCursor, 1);
}

} // namespace
