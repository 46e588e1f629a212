#pragma once

#include "autopilot/GameRun.h"

#include <cstdint>
#include <filesystem>

// The shipped data folder (Levels and User) in the source tree.
std::filesystem::path shippedData();

inline constexpr std::int32_t ShippedLevelCount = 10;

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

// The game playing the shipped levels, in a copy of the shipped data.
class ShippedRun : private DataFolder, public GameRun {
public:
    ShippedRun() = default;
    ShippedRun(platform::Size screen, platform::MotionMode motion)
        : GameRun(screen, motion)
    {
    }
    void start(std::int32_t level) { GameRun::start(level, ShippedLevelCount); }
};
