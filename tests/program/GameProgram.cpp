/*
 * Puts the game into a freshly started state for each test and drives it through its files, title
 * clicks and key handlers. The constructor resets the global world, makes the folders and runs the
 * application; a test then writes a level, calls startAt and advances the backend's clock. Because
 * the game's state is global, the free functions here read it without a fixture object, but they
 * need the game to have been set up first.
 */
#include "GameProgram.h"

#include "game/World.h"

#include <filesystem>
#include <ostream>

std::string enemyRecord(std::initializer_list<std::int32_t> fields)
{
    std::string record;
    for (std::int32_t field : fields)
        record += std::to_string(field) + "\r\n";
    return record;
}

namespace levels {
//                                 X    Y  Health Frame SpeedX SpeedY Track Damage Factor Interval
const std::string calm = enemyRecord({ 1200, 600, 100, 0, 0, 0, 0, 0, 0, -1 });
// One step of -20 takes it from -90 to -110.
const std::string quick = enemyRecord({ -90, 600, 100, 0, -20, 0, 0, 0, 0, -1 });
const std::string ramming = enemyRecord({ 30, 200, 100, 0, 0, 0, 0, 0, 0, -1 });
} // namespace levels

std::ostream& operator<<(std::ostream& out, const TimerStates& timers)
{
    return out << "{ SpaceTimer " << timers.space << ", MoveTimer " << timers.move << ", FTimer " << timers.f
               << ", ShootTimer " << timers.shoot << " }";
}

namespace {

// The game's module-level state outlives each test's application: every test
// starts from the values a freshly started program has.
void forgetTheWorld()
{
    Form1 = nullptr;
    Form2 = nullptr;
    BackBuffer.reset();
    ScrollX = 0;
    Player = TVantor {};
    for (TEnemy& enemy : Enemies)
        enemy = TEnemy {};
    EnemyCount = 0;
    for (TShoot& shot : Shots)
        shot = TShoot {};
    for (TShoot& shot : EnemyShots)
        shot = TShoot {};
    // Slots are counted from 1, so a new game's first shot goes into Shots[1].
    ShotCursor = 1;
    EnemyShotCursor = 1;
    Level = 0;
    LevelCount = 0;
}

} // namespace

GameProgram::GameProgram(platform::Size screen, platform::Scaling scaling)
    : backend(screen, scaling)
{
    forgetTheWorld();
    // These paths are relative, so the temporary folder must already be the working directory.
    std::filesystem::create_directory("Levels");
    std::filesystem::create_directory("User");
    application.createForm(Form2);
    application.createForm(Form1);
    application.run();
}

// This body runs before the members are destroyed, so both pointers are already null while the
// application goes.
GameProgram::~GameProgram()
{
    // The forms go with the application; the pointers to them must not outlive it.
    Form1 = nullptr;
    Form2 = nullptr;
}

void GameProgram::writeLevel(std::int32_t level, std::string_view bytes)
{
    writeBytes("Levels/LevVTR" + std::to_string(level) + ".lvl", bytes);
}

void GameProgram::writeProgress(std::string_view bytes) { writeBytes("User/Userdata.usd", bytes); }

std::string GameProgram::progress() { return readBytes("User/Userdata.usd"); }

// The point is fixed at 233, 487 in the title form and not read from the picture's bounds, so it
// has to follow if the picture is moved.
void GameProgram::clickStart() { backend.click(*Form2, 72 + 161, 416 + 71); }

void GameProgram::clickExit() { backend.click(*Form2, 64 + 161, 576 + 71); }

void GameProgram::startAt(std::string_view progressBytes)
{
    // The start reads this file, so it must be written before the click, and so must the level it
    // names.
    writeProgress(progressBytes);
    clickStart();
}

void expectLevelStart()
{
    EXPECT_EQ(Player.X, 30);
    EXPECT_EQ(Player.Y, 200);
    EXPECT_EQ(Player.Health, 100);
    EXPECT_EQ(Player.Torpedoes, 6);
    EXPECT_EQ(ShotCursor, 1);
    EXPECT_EQ(Shots[1].Active, 0);
    EXPECT_EQ(ScrollX, 0);
}

// Calls the form's handler directly, with no shift keys, so it does not depend on which window the
// backend has active.
void GameProgram::down(std::uint16_t key) { Form1->keyDown(key, 0); }

void GameProgram::up(std::uint16_t key) { Form1->keyUp(key, 0); }

void GameProgram::press(std::uint16_t key)
{
    // No time passes between the two events, so a timer started by the first cannot fire before
    // the second.
    down(key);
    up(key);
}

TimerStates GameProgram::timers()
{
    return { Form1->SpaceTimer.enabled(), Form1->MoveTimer.enabled(), Form1->FTimer.enabled(), Form1->ShootTimer.enabled() };
}

WorldSnapshot snapshot()
{
    // The values must follow the field order of WorldSnapshot, since many share a type and a swap
    // would still compile. Enemies are counted from 1, and with none loaded the last field is 0.
    return { Player.X, Player.Y, Player.Health, Player.SpeedX, Player.SpeedY, Player.CanShoot, Player.Torpedoes, ShotCursor,
        ScrollX, Level, LevelCount, EnemyCount, EnemyCount > 0 ? Enemies[1].X : 0 };
}

std::ostream& operator<<(std::ostream& out, const WorldSnapshot& w)
{
    return out << "{ ship " << w.x << "," << w.y << " health " << w.health << " speed " << w.speedX << "," << w.speedY
               << " canShoot " << w.canShoot << " torpedoes " << w.torpedoes << " cursor " << w.shotCursor << " scroll "
               << w.scrollX << " level " << w.level << "/" << w.levelCount << " enemies " << w.enemyCount << " first at "
               << w.firstEnemyX << " }";
}
