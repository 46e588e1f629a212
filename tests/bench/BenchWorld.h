#pragma once

#include "game/UnitVantor.h"
#include "platform/component/Application.h"
#include "platform/headless/HeadlessBackend.h"

// A game window on the headless backend with a world ready for one frame.
// The world's state is saved once it is laid out, so each measured tick can
// start again from the same moment.
class BenchWorld {
public:
    enum class Load {
        // A level in full swing: about twenty enemies on screen, a few shots.
        Typical,
        // Everything a tick can draw: 100 enemies in the draw window, each drawn
        // and blowing up in the same tick, all 15 + 100 shots in flight.
        WorstCase,
    };

    explicit BenchWorld(Load load);
    ~BenchWorld();

    // Puts the world back as it was laid out.
    void restore();

private:
    platform::HeadlessBackend m_backend;
    platform::Application m_application { m_backend, "Projectvantor" };

    std::int32_t m_scrollX = 0;
    TVantor m_player;
    Table<TEnemy, MaxEnemies> m_enemies;
    std::int32_t m_enemyCount = 0;
    Table<TShoot, PlayerShotCount> m_shots;
    Table<TShoot, EnemyShotCount> m_enemyShots;
    std::uint8_t m_shotCursor = 1;
    std::uint8_t m_enemyShotCursor = 1;
};
