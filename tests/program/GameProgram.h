#pragma once

#include "TempFolder.h"
#include "game/UnitVantor.h"
#include "game/UnitVantor2.h"
#include "platform/component/Application.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>

// Ten number lines, CR LF after each: one enemy record of a level file.
std::string enemyRecord(std::initializer_list<std::int32_t> fields);

// Level files for the tests, each one enemy that never fires.
namespace levels {
// Parked at the bottom right: the level never ends and nothing is hit.
extern const std::string calm;
// Starts at x -90 flying left: the first frame tick ends the level.
extern const std::string quick;
// Parked on the ship's start position: it rams the ship at the first tick,
// and the second tick finds the ship lost.
extern const std::string ramming;
} // namespace levels

// The on/off state of the game window's four timers.
struct TimerStates {
    bool space;
    bool move;
    bool f;
    bool shoot;
    bool operator==(const TimerStates&) const = default;
};
std::ostream& operator<<(std::ostream& out, const TimerStates& timers);

// The game program as its main sets it up, on a headless screen, in a fresh
// working folder with Levels and User folders of its own: the title form is
// created first, then the game form, and the application runs.
class GameProgram : public ::testing::Test {
protected:
    explicit GameProgram(platform::Size screen = { 1400, 900 }, platform::Scaling scaling = platform::Scaling::None);
    ~GameProgram() override;

    static constexpr std::int64_t Tick = 50;
    static constexpr std::int64_t FireRepeat = 250;

    static void writeLevel(std::int32_t level, std::string_view bytes);
    static void writeProgress(std::string_view bytes);
    static std::string progress();

    // A click on the start picture (Image2) or the exit picture (Image3).
    void clickStart();
    void clickExit();
    // Writes the progress file and the level files given, then starts from the title.
    void startAt(std::string_view progressBytes);

    // Key events as the game window receives them.
    void down(std::uint16_t key);
    void up(std::uint16_t key);
    void press(std::uint16_t key);

    static TimerStates timers();
    void advance(std::int64_t milliseconds) { backend.advance(milliseconds); }

    // The working folder comes first: it is the working directory for all the rest.
    TempFolder folder;
    platform::HeadlessBackend backend;
    platform::Application application { backend, "Projectvantor" };
};

// The ship, its shot pool and the scroll as every level start leaves them.
void expectLevelStart();

// What the keys and timers may change, for telling whether anything did.
struct WorldSnapshot {
    std::int32_t x, y, health, speedX, speedY;
    int canShoot, torpedoes, shotCursor;
    std::int32_t scrollX, level, levelCount, enemyCount, firstEnemyX;
    bool operator==(const WorldSnapshot&) const = default;
};
WorldSnapshot snapshot();
std::ostream& operator<<(std::ostream& out, const WorldSnapshot& world);
