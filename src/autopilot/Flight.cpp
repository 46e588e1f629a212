/*
 * Plays a started level to its end or a tick limit and sums up what happened. Both ways of flying
 * feed a log that compares the game's global state with the tick before. A changed Level is what
 * marks the level as ended.
 */
#include "autopilot/Flight.h"

#include "autopilot/Autopilot.h"

namespace {

// Counts what each tick did to the ship and how many shots the enemies fired.
class FlightLog {
public:
    explicit FlightLog(Flight& flight)
        : m_flight(flight)
        , m_health(Player.Health)
        , m_shotCursor(EnemyShotCursor)
    {
        flight.enemies = EnemyCount;
    }

    void tickDone()
    {
        Flight& f = m_flight;
        ++f.ticks;
        // Each enemy shot moves the ring's cursor on by one.
        f.enemyShots += (EnemyShotCursor - m_shotCursor + EnemyShotCount) % EnemyShotCount;
        // Moved on only after the count above: with N slots, a cursor going from N to 2 gives (2 -
        // N + N) % N = 2 shots.
        m_shotCursor = EnemyShotCursor;
        if (Player.Health < m_health && f.firstDamageTick == 0)
            f.firstDamageTick = f.ticks;
        if (Player.Health <= 0 && m_health > 0 && f.lostAtTick == 0)
            f.lostAtTick = f.ticks;
        m_health = Player.Health;
        f.health = Player.Health;
    }

private:
    Flight& m_flight;
    std::int32_t m_health;
    std::uint8_t m_shotCursor;
};

} // namespace

Flight flyWithAutopilot(GameRun& run, std::int32_t tickLimit, const TickWatch& watch)
{
    Flight flight;
    FlightLog log(flight);
    flight.health = Player.Health;
    const std::int32_t level = Level;
    run.afterTick = [&] {
        log.tickDone();
        if (watch)
            watch(flight.ticks);
    };

    Autopilot pilot(run.form());
    pilot.decide(run.backend().now());
    while (Level == level && run.form().SpaceTimer.enabled() && flight.ticks < tickLimit) {
        run.backend().advance(TickMilliseconds);
        pilot.decide(run.backend().now());
    }
    // The handler refers to locals of this function, so it must not outlive the call.
    run.afterTick = nullptr;
    flight.ended = Level != level;
    return flight;
}

Flight flyUnattended(GameRun& run, std::int32_t tickLimit, const TickWatch& watch)
{
    Flight flight;
    FlightLog log(flight);
    flight.health = Player.Health;
    const std::int32_t level = Level;
    while (Level == level && flight.ticks < tickLimit) {
        // Called directly, past the timer's onTimer, so afterTick does not run and the log is told
        // by hand.
        run.form().SpaceTimerTimer();
        log.tickDone();
        if (watch)
            watch(flight.ticks);
    }
    flight.ended = Level != level;
    return flight;
}
