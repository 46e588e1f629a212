#pragma once

#include "game/LevelLoadWatch.h"
#include "game/UnitVantor.h"
#include "platform/component/Application.h"
#include "platform/headless/HeadlessBackend.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The game program on the headless backend, with its game window created as
// the program creates it. Bad-number messages are recorded and closed at once.
class GameRun {
public:
    // A small screen by default: the game needs none of the window surface
    // beyond it. Whoever measures the copy to the window gives a real one.
    // `motion` is how the window shows its frames.
    explicit GameRun(platform::Size screen = { 64, 48 }, platform::MotionMode motion = platform::MotionMode::Tick);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    platform::HeadlessBackend& backend() { return m_backend; }
    TForm1& form() { return *Form1; }

    // Shows the game window at `level`: the window loads the level file of
    // that level below the working directory and starts the frame tick, as a
    // start from the title does.
    void start(std::int32_t level, std::int32_t levelCount = 10);
    // The same with `file` loaded in place of the level's file. Level is 1.
    void startFile(const std::string& file);

    // Runs after every frame tick, inside the SpaceTimer event.
    std::function<void()> afterTick;

private:
    platform::HeadlessBackend m_backend;
    platform::Application m_application { m_backend, "Projectvantor" };
    std::optional<LevelLoadWatch> m_fileInPlace;
};
