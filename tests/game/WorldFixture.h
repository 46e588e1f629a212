#pragma once

#include "game/UnitVantor.h"
#include "platform/component/Application.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <cstdint>

// A game window that was never shown, with a new world and no enemies: each
// test adds the enemies it needs and steps the frame tick itself.
class WorldFixture : public ::testing::Test {
protected:
    WorldFixture();
    ~WorldFixture() override;

    // Puts an enemy into the next slot as level loading would, start state included.
    TEnemy& addEnemy(const TEnemy& enemy);
    // One run of the frame tick.
    void tick();
    void ticks(int count);

    platform::Bitmap& backBuffer() { return *BackBuffer; }
    platform::Bitmap& window() { return Form1->surface(); }

    platform::HeadlessBackend backend;
    platform::Application application { backend, "Projectvantor" };
};

// Somewhere the tick leaves alone: far right of the draw window, not moving.
inline TEnemy parkedEnemy()
{
    return TEnemy { .X = 5000, .Y = 5000, .Health = 100 };
}
