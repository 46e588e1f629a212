/*
 * Sets up the game window on a headless backend, hooks afterTick behind its frame tick, and starts
 * levels by number or from a file.
 */
#include "autopilot/GameRun.h"

GameRun::GameRun(platform::Size screen, platform::MotionMode motion)
    : m_backend(screen)
{
    m_backend.chooseMotion(motion);
    m_application.createForm(Form1);
    // Wrapped once here so that afterTick can be changed at any time.
    auto tick = Form1->SpaceTimer.onTimer;
    Form1->SpaceTimer.onTimer = [this, tick] {
        tick();
        if (afterTick)
            afterTick();
    };
}

GameRun::~GameRun()
{
    if (m_fileInPlace && LevelWatch == &*m_fileInPlace)
        LevelWatch = nullptr;
}

void GameRun::start(std::int32_t level, std::int32_t levelCount)
{
    Level = level;
    LevelCount = levelCount;
    Form1->show();
}

void GameRun::startFile(const std::string& file)
{
    // The watch must be in place before start, because showing the window loads the level.
    m_fileInPlace.emplace(file);
    LevelWatch = &*m_fileInPlace;
    start(1);
}
