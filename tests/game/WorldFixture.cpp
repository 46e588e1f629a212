/*
 * Builds the world each test starts from and steps it. The constructor creates the form, starts a
 * new world and then empties the enemy slots; tests add enemies and call the tick's handler
 * directly, without the timer.
 */
#include "WorldFixture.h"

WorldFixture::WorldFixture()
{
    application.createForm(Form1);
    NewWorld();
    for (TEnemy& enemy : Enemies)
        enemy = TEnemy {};
    EnemyCount = 0;
    Level = 1;
    LevelCount = 10;
}

WorldFixture::~WorldFixture()
{
    // This body runs before the members are destroyed, so the globals are cleared while
    // `application` and `backend` still exist.
    BackBuffer.reset();
    Form1 = nullptr;
}

TEnemy& WorldFixture::addEnemy(const TEnemy& enemy)
{
    // Raised first, because the slots in use start at 1.
    ++EnemyCount;
    TEnemy& slot = Enemies[EnemyCount];
    slot = enemy;
    GiveStartState(slot);
    return slot;
}

void WorldFixture::tick()
{
    Form1->SpaceTimerTimer();
}

void WorldFixture::ticks(int count)
{
    for (int i = 0; i < count; ++i)
        tick();
}
