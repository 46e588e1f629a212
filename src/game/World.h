#pragma once

#include "game/Table.h"
#include "game/Wrap.h"
#include "platform/drawing/Bitmap.h"

#include <cstdint>
#include <memory>

// The world of one moment of play. Every object starts with all fields zero;
// 8-bit fields keep the low 8 bits of what is stored in them.

// The player's ship.
class TVantor {
public:
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::uint8_t Frame = 0;
    std::int32_t Health = 0;
    std::int32_t BarRed = 0;
    std::int32_t BarGreen = 0;
    std::int32_t BarBlue = 0;
    std::int32_t SpeedX = 0;
    std::int32_t SpeedY = 0;
    std::uint8_t CanShoot = 0;
    std::uint8_t Torpedoes = 0;

    void Draw(platform::Canvas& canvas) const;
    // The ship is lost: its explosion and the mission-failed picture on the
    // back buffer, and the frame tick stops.
    void Explode() const;
};

// One enemy ship of the current level.
class TEnemy {
public:
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Health = 0;
    std::uint8_t Frame = 0;
    std::uint8_t Alive = 0;
    std::int32_t SpeedX = 0;
    std::int32_t SpeedY = 0;
    std::uint8_t TrackSpeed = 0;
    std::int32_t ShotDamage = 0;
    std::int32_t ShotSpeedFactor = 0;
    std::int32_t FireInterval = 0;
    std::int32_t FireCountdown = 0;
    std::int32_t BlastDelay = 0;
    std::int32_t BlastFrame = 0;

    void Draw(platform::Canvas& canvas) const;
    // Puts one shot into the enemy shot ring.
    void Fire() const;
};

// One shot slot: a player laser or torpedo, or an enemy shot.
class TShoot {
public:
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t SpeedX = 0;
    std::uint8_t Frame = 0;
    std::int32_t Damage = 0;
    std::uint8_t Active = 0;

    void Draw(platform::Canvas& canvas) const;
};

inline constexpr int BackBufferWidth = 1300;
inline constexpr int BackBufferHeight = 800;
inline constexpr std::int32_t MaxEnemies = 100;
inline constexpr std::int32_t PlayerShotCount = 15;
inline constexpr std::int32_t EnemyShotCount = 100;

// How far the ship goes on each MoveTimer event while an arrow key is held.
inline constexpr std::int32_t ShipStep = 10;
// MoveTimer steps the ship only from within these bounds. The bound is tested
// before the step, so the ship stops one step beyond them.
inline constexpr std::int32_t ShipMoveLeft = 10;
inline constexpr std::int32_t ShipMoveRight = 900;
inline constexpr std::int32_t ShipMoveTop = 10;
inline constexpr std::int32_t ShipMoveBottom = 700;

// Where a player shot leaves the ship's picture, and how the two kinds fly and hurt.
inline constexpr std::int32_t ShotStartRight = 75;
inline constexpr std::int32_t ShotStartDown = 35;
inline constexpr std::int32_t LaserSpeed = 40;
inline constexpr std::int32_t LaserDamage = 50;
inline constexpr std::int32_t TorpedoSpeed = 20;
inline constexpr std::int32_t TorpedoDamage = 150;

// The world state, one of each, reached directly by the game form's handlers.
extern std::unique_ptr<platform::Bitmap> BackBuffer;
extern std::int32_t ScrollX;
extern TVantor Player;
extern Table<TEnemy, MaxEnemies> Enemies;
extern std::int32_t EnemyCount;
extern Table<TShoot, PlayerShotCount> Shots;
extern std::uint8_t ShotCursor;
extern Table<TShoot, EnemyShotCount> EnemyShots;
extern std::uint8_t EnemyShotCursor;
extern std::int32_t Level;
extern std::int32_t LevelCount;

// A fresh back buffer, ship, shot pools and cursors (shown game window).
void NewWorld();
// Scroll, ship, both shot pools and both cursors back to a level start (Enter).
void ResetWorld();
// Alive, fire countdown and explosion of an enemy just read from its level file.
void GiveStartState(TEnemy& enemy);

enum class PlayerShot {
    Laser,
    Torpedo,
    RepeatLaser,
};
// Puts a player shot into slot ShotCursor; the caller has checked CanShoot.
void PlacePlayerShot(PlayerShot kind);
// Slot 1 has left the screen: the whole pool is free again.
void ReloadShots();
// The level's last enemy has passed the left edge, where the level ends.
bool LastEnemyGone();
