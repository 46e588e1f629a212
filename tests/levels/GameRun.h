#pragma once

#include "game/UnitVantor.h"
#include "platform/Application.h"
#include "platform/headless/HeadlessBackend.h"

#include <cstdint>
#include <filesystem>
#include <functional>

// The shipped data folder (Levels and User) in the source tree.
std::filesystem::path shippedData();

inline constexpr std::int32_t ShippedLevelCount = 10;
inline constexpr std::int64_t TickMilliseconds = 50;

// A working folder of its own holding a copy of the shipped data; it is the
// working directory while the object lives and is removed afterwards.
class DataFolder {
public:
    DataFolder();
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_path;
};

// The game program on the headless backend, with its game window created as
// the program creates it, playing the shipped levels.
class GameRun {
public:
    GameRun();

    platform::HeadlessBackend& backend() { return m_backend; }
    TForm1& form() { return *Form1; }

    // Shows the game window at `level` of the shipped ten: the window loads the
    // level and starts the frame tick, as a start from the title does.
    void start(std::int32_t level);

    // Runs after every frame tick, inside the SpaceTimer event.
    std::function<void()> afterTick;

private:
    DataFolder m_folder;
    // A small screen: the game needs none of the window surface beyond it.
    platform::HeadlessBackend m_backend { platform::Size { 64, 48 } };
    platform::Application m_application { m_backend, "Projectvantor" };
};
