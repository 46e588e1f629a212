/*
 * Folds the ship, enemies, shots, counters and timer states into one 64-bit number. worldHash
 * keeps a single running hash, and addShot and addEnemy append their records to it, so the order
 * of calls and of fields is part of the result: moving, adding or dropping one changes the number
 * for the same world. Apart from the timers, which come from the form, the state is read from
 * globals, so nothing may change them during the call.
 */
#include "replay/WorldHash.h"

#include "replay/Fnv.h"

#include <algorithm>

namespace replay {

namespace {

void addShot(Fnv& hash, const TShoot& shot)
{
    // Braces refuse a narrowing conversion, so a field type that might not fit a signed 64-bit
    // number fails to compile.
    for (const std::int64_t field : { std::int64_t { shot.X }, std::int64_t { shot.Y }, std::int64_t { shot.SpeedX },
                                      std::int64_t { shot.Frame }, std::int64_t { shot.Damage },
                                      std::int64_t { shot.Active } })
        hash.add(field);
}

void addEnemy(Fnv& hash, const TEnemy& enemy)
{
    for (const std::int64_t field :
         { std::int64_t { enemy.X }, std::int64_t { enemy.Y }, std::int64_t { enemy.Health },
           std::int64_t { enemy.Frame }, std::int64_t { enemy.Alive }, std::int64_t { enemy.SpeedX },
           std::int64_t { enemy.SpeedY }, std::int64_t { enemy.TrackSpeed }, std::int64_t { enemy.ShotDamage },
           std::int64_t { enemy.ShotSpeedFactor }, std::int64_t { enemy.FireInterval },
           std::int64_t { enemy.FireCountdown }, std::int64_t { enemy.BlastDelay }, std::int64_t { enemy.BlastFrame } })
        hash.add(field);
}

} // namespace

std::uint64_t worldHash(const TForm1& form)
{
    Fnv hash;
    const TVantor& p = Player;
    for (const std::int64_t field : { std::int64_t { p.X }, std::int64_t { p.Y }, std::int64_t { p.Frame },
                                      std::int64_t { p.Health }, std::int64_t { p.BarRed },
                                      std::int64_t { p.BarGreen }, std::int64_t { p.BarBlue },
                                      std::int64_t { p.SpeedX }, std::int64_t { p.SpeedY },
                                      std::int64_t { p.CanShoot }, std::int64_t { p.Torpedoes } })
        hash.add(field);
    // Keeps the loop inside the array: a count of -1 hashes no enemy, and MaxEnemies + 3 stops at
    // MaxEnemies. Slots are counted from 1, so slot 0 takes no part.
    const std::int32_t enemies = std::clamp(EnemyCount, std::int32_t { 0 }, MaxEnemies);
    for (std::int32_t e = 1; e <= enemies; ++e)
        addEnemy(hash, Enemies[e]);
    // The whole pool goes in, inactive slots too, so values left in a slot after its shot has
    // ended still count.
    for (const TShoot& shot : Shots)
        addShot(hash, shot);
    for (const TShoot& shot : EnemyShots)
        addShot(hash, shot);
    // EnemyCount goes in as it is, not clamped, so a count out of range still shows in the hash.
    for (const std::int64_t field : { std::int64_t { ScrollX }, std::int64_t { EnemyCount },
                                      std::int64_t { ShotCursor }, std::int64_t { EnemyShotCursor },
                                      std::int64_t { Level }, std::int64_t { LevelCount } })
        hash.add(field);
    for (const bool on : { form.SpaceTimer.enabled(), form.FTimer.enabled(), form.MoveTimer.enabled(),
                           form.ShootTimer.enabled() })
        hash.add(std::int64_t { on });
    return hash.value();
}

} // namespace replay
