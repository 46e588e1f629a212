/*
 * Measures a level by playing it twice, unattended and then with the autopilot, and renders the
 * two flights as JSON or as text. Each play loads the level afresh into its own GameRun, because
 * the game's state lives in globals. expectedTicks only estimates the length for the progress
 * callback; the reported ticks come from the flights themselves.
 */
#include "leveltool/Simulation.h"

#include "leveltool/StartLevel.h"
#include "platform/component/Error.h"

#include <algorithm>
#include <cstdio>

namespace leveltool {

namespace {

constexpr std::int64_t LevelEndX = -100;


// Tick 0 stands for an event that did not happen.
std::string tickOrNull(std::int32_t tick)
{
    return tick > 0 ? std::to_string(tick) : "null";
}

std::string seconds(std::int32_t ticks)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", ticks * static_cast<double>(TickMilliseconds) / 1000.0);
    return text;
}

} // namespace

std::int32_t expectedTicks()
{
    if (EnemyCount < 1 || EnemyCount > MaxEnemies)
        return 0;
    const TEnemy& last = Enemies[EnemyCount];
    // Counts the distance until the last ship is past -100, not just on it. From 2000 at -10 that
    // is 2101, so 211 ticks: after 210 the ship is at exactly -100.
    const std::int64_t beyondEdge = std::int64_t { last.X } - LevelEndX + 1;
    if (beyondEdge <= 0)
        return 1;
    // A last ship that does not fly left never gets past the edge, so the estimate is the limit.
    // This also keeps the divisor below positive.
    if (last.SpeedX >= 0)
        return TickLimit;
    const std::int64_t speed = -std::int64_t { last.SpeedX };
    return static_cast<std::int32_t>(std::min<std::int64_t>((beyondEdge + speed - 1) / speed, TickLimit));
}

Simulation simulateLevel(const std::string& path, const SimulationWatch& watch)
{
    Simulation simulation;
    std::int64_t expected = 0;
    {
        // The inner block destroys this run before the second one is made.
        GameRun run;
        startLevelFile(run, path);
        simulation.enemies = EnemyCount;
        expected = expectedTicks();
        simulation.unattended = flyUnattended(run, TickLimit, [&](std::int32_t tick) {
            if (watch)
                watch(tick, 2 * expected);
        });
    }
    GameRun run;
    startLevelFile(run, path);
    const std::int64_t first = simulation.unattended.ticks;
    // The first play's real length is known by now and replaces its estimate in the total, so the
    // progress may jump here.
    simulation.autopilot = flyWithAutopilot(run, TickLimit, [&](std::int32_t tick) {
        if (watch)
            watch(first + tick, first + expected);
    });
    return simulation;
}

std::string jsonString(const std::string& text)
{
    std::string result = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            result += '\\';
            result += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            result += escaped;
        } else {
            result += c;
        }
    }
    return result + "\"";
}

std::string simulationJson(const std::string& path, const Simulation& s)
{
    const Flight& u = s.unattended;
    const Flight& a = s.autopilot;
    // The top-level ends, ticks and seconds come from the unattended flight, as does the length in
    // simulationText.
    return "{\"file\":" + jsonString(path) + ",\"enemies\":" + std::to_string(s.enemies)
        + ",\"ends\":" + (u.ended ? "true" : "false") + ",\"ticks\":" + std::to_string(u.ticks)
        + ",\"seconds\":" + seconds(u.ticks)
        + ",\"unattended\":{\"enemyShots\":" + std::to_string(u.enemyShots)
        + ",\"firstDamageTick\":" + tickOrNull(u.firstDamageTick) + ",\"lostAtTick\":" + tickOrNull(u.lostAtTick) + "}"
        + ",\"autopilot\":{\"wins\":" + (a.won() ? "true" : "false") + ",\"health\":" + std::to_string(a.health)
        + ",\"ticks\":" + std::to_string(a.ticks) + ",\"enemyShots\":" + std::to_string(a.enemyShots)
        + ",\"firstDamageTick\":" + tickOrNull(a.firstDamageTick) + ",\"lostAtTick\":" + tickOrNull(a.lostAtTick) + "}}\n";
}

std::string simulationText(const std::string& path, const Simulation& s)
{
    const Flight& u = s.unattended;
    const Flight& a = s.autopilot;
    std::string text = path + ": " + std::to_string(s.enemies) + (s.enemies == 1 ? " enemy, " : " enemies, ");
    if (u.ended)
        text += "ends after " + std::to_string(u.ticks) + " ticks (" + seconds(u.ticks) + " s)\n";
    else
        text += "does not end within " + std::to_string(TickLimit) + " ticks (" + seconds(TickLimit) + " s)\n";

    auto damage = [](const Flight& f) {
        std::string line = std::to_string(f.enemyShots) + " enemy shots, ";
        line += f.firstDamageTick > 0 ? "first damage at tick " + std::to_string(f.firstDamageTick) : "never hit";
        if (f.lostAtTick > 0)
            line += ", ship lost at tick " + std::to_string(f.lostAtTick);
        return line;
    };
    text += "  nobody at the keys: " + damage(u) + "\n";
    text += "  autopilot: ";
    // Neither won nor lost means the flight stopped with the ship still there.
    if (a.won())
        text += "wins with " + std::to_string(a.health) + " health, ";
    else if (a.lostAtTick > 0)
        text += "loses, ";
    else
        text += "still flying when given up, ";
    text += damage(a) + "\n";
    return text;
}

} // namespace leveltool
