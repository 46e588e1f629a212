#pragma once

#include "game/UnitVantor.h"

#include <array>
#include <cstdint>
#include <vector>

// A player at the keys for the tests and the level tool. Once per frame tick it looks at the world as a
// player sees the screen (ships, walls, shots in flight) and answers through
// the game window's keys alone: it holds the fire key, steers to the height
// that keeps it clear of enemy shots and rams while its lasers do the most
// harm, and spends torpedoes on the toughest ships lined up ahead of it.
//
// Like a person it needs a moment to notice a new enemy shot: a shot is seen
// only once it has flown for ReactionTicks ticks. It never looks at timers or
// countdowns, only at where things are and how fast they fly.
class Autopilot {
public:
    // 300 ms: a quick player's reaction to something new on the screen.
    static constexpr int ReactionTicks = 6;

    explicit Autopilot(TForm1& form);

    // Decides after a frame tick; `now` is the clock in milliseconds.
    void decide(std::int64_t now);

    // What a plan needs of an enemy and of a player shot, copied so that each
    // plan can play them forward.
    struct Foe {
        std::int32_t X, Y, SpeedX, SpeedY, Health, TrackSpeed, ShotDamage;
        bool alive, wall, armed;
    };
    struct Bolt {
        std::int32_t X, Y, SpeedX, Damage;
        bool active;
    };

    // Ticks a plan looks ahead, and ticks over which enemies that do not
    // chase the ship (walls above all) are charted: long enough to reach any
    // gap from any height.
    static constexpr int Horizon = 28;
    static constexpr int WallHorizon = 160;
    // The ship's heights, one a step, from the top of the screen down to the lowest it gets.
    static constexpr int HeightCount = (ShipMoveBottom + ShipStep) / ShipStep + 1;

private:
    void noticeNewShots();
    void lookAround();
    void chartThreats();
    void chartEscapes();
    double cost(std::int32_t targetY, std::int64_t now);
    void steer(std::int32_t targetY);
    void fire(std::int64_t now);
    bool worthATorpedo() const;

    TForm1& m_form;

    // Ticks each enemy shot slot has flown since it was last fired.
    std::array<int, EnemyShotCount + 1> m_shotAge {};
    std::uint8_t m_lastShotCursor = 1;

    std::int32_t m_shipX = 0;
    std::int32_t m_shipY = 0;
    std::vector<Foe> m_foes;
    std::vector<Bolt> m_bolts;
    // A seen enemy shot as it will pass the ship: the ticks in which it is
    // level with the ship, and the heights of the ship it would hit then.
    struct Threat {
        int firstTick, lastTick;
        std::int32_t lowestY, highestY, damage;
    };
    std::vector<Threat> m_threats;
    // escape[s][t][h]: from height h at tick t, a ship that needs s ticks for
    // each step of 10 (1 is its own speed) can keep clear of every enemy that
    // flies straight to the end of the charted ticks. The slower a ship that
    // still gets out, the more time the way out leaves to spare.
    static constexpr int Slowest = 4;
    using EscapeChart = std::array<std::array<bool, HeightCount>, WallHorizon + 1>;
    std::array<EscapeChart, Slowest + 1> m_escape {};

    // Working copies for playing a plan forward, kept to spare allocations.
    std::vector<Foe> m_playedFoes;
    std::vector<Bolt> m_playedBolts;
    std::vector<char> m_spentThreats;

    bool m_fireHeld = false;
    bool m_torpedoHeld = false;
    // When ShootTimer was last switched on: its repeat lasers follow every 250 ms.
    std::int64_t m_shootTimerStart = 0;
};
