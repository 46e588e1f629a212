/*
 * Prepares a game world in the game's global variables for measuring single ticks. The constructor
 * creates the form, starts a new world, lays out the chosen load and then copies the state into
 * members; restore() copies it back before another tick. As the state is global, two of these
 * worlds cannot be used side by side.
 */
#include "BenchWorld.h"

namespace {

void layOutTypical()
{
    for (int i = 1; i <= 20; ++i) {
        TEnemy& enemy = Enemies[i];
        enemy = TEnemy { .X = 150 + 55 * i, .Y = 30 + 33 * i, .Health = 100, .Frame = static_cast<std::uint8_t>(i % 8),
            .SpeedX = -4, .TrackSpeed = 3, .ShotDamage = 10, .ShotSpeedFactor = 3, .FireInterval = 20 };
        GiveStartState(enemy);
    }
    Enemies[7].Health = 0;
    // More of the level still to come, off to the right.
    for (int i = 21; i <= 40; ++i) {
        TEnemy& enemy = Enemies[i];
        enemy = TEnemy { .X = 1400 + 80 * i, .Y = 100 + 10 * i, .Health = 100, .Frame = 1, .SpeedX = -4 };
        GiveStartState(enemy);
    }
    EnemyCount = 40;
    for (int i = 0; i < 4; ++i) {
        Player.Y = 150 + 100 * i;
        PlacePlayerShot(PlayerShot::Laser);
        // The slot before ShotCursor is taken as the shot just placed; the shift spreads the four
        // shots by 0, 200, 400 and 600.
        Shots[ShotCursor - 1].X += 200 * i;
    }
    for (int i = 1; i <= 6; ++i)
        EnemyShots[i] = TShoot { .X = 300 + 120 * i, .Y = 80 * i, .SpeedX = -12, .Frame = 1, .Damage = 10, .Active = 1 };
    // The loop above moved the player to vary the shots, so its height is set anew.
    Player.Y = 300;
}

void layOutWorstCase()
{
    for (int i = 1; i <= MaxEnemies; ++i) {
        TEnemy& enemy = Enemies[i];
        // Ten enemies to a row, counted from 1: number 11 gets column 0, row 1 and stands at 60,
        // 80.
        const int column = (i - 1) % 10;
        const int row = (i - 1) / 10;
        enemy = TEnemy { .X = 60 + 110 * column, .Y = 10 + 70 * row, .Health = 100, .Frame = static_cast<std::uint8_t>(i % 8),
            .SpeedX = -1, .TrackSpeed = 2, .ShotDamage = 1, .ShotSpeedFactor = 2, .FireInterval = 0 };
        GiveStartState(enemy);
        // Found without health at this tick: drawn one last time, then its
        // largest explosion image over it.
        enemy.Health = 0;
    }
    EnemyCount = MaxEnemies;
    for (int i = 1; i <= PlayerShotCount; ++i)
        Shots[i] = TShoot { .X = 80 * i, .Y = 50 * i, .SpeedX = 40, .Frame = static_cast<std::uint8_t>(i % 3 == 0 ? 2 : 0),
            .Damage = 50, .Active = 1 };
    for (int i = 1; i <= EnemyShotCount; ++i)
        EnemyShots[i] = TShoot { .X = 100 + 11 * i, .Y = 7 * i, .SpeedX = -10, .Frame = 1, .Damage = 1, .Active = 1 };
    // One past the last of the 15 player shots.
    ShotCursor = 16;
    Player.CanShoot = 0;
    Player.X = 1200;
    Player.Y = 690;
}

} // namespace

BenchWorld::BenchWorld(Load load)
{
    m_application.createForm(Form1);
    NewWorld();
    Level = 1;
    LevelCount = 10;
    if (load == Load::Typical)
        layOutTypical();
    else
        layOutWorstCase();

    // Saved only after the layout is complete. Further state that a tick changes needs a member, a
    // line here and a line in restore().
    m_scrollX = ScrollX;
    m_player = Player;
    m_enemies = Enemies;
    m_enemyCount = EnemyCount;
    m_shots = Shots;
    m_enemyShots = EnemyShots;
    m_shotCursor = ShotCursor;
    m_enemyShotCursor = EnemyShotCursor;
}

BenchWorld::~BenchWorld()
{
    // This body runs before the members are destroyed, so the back buffer goes while the
    // application and backend still exist.
    BackBuffer.reset();
    Form1 = nullptr;
}

void BenchWorld::restore()
{
    ScrollX = m_scrollX;
    Player = m_player;
    Enemies = m_enemies;
    EnemyCount = m_enemyCount;
    Shots = m_shots;
    EnemyShots = m_enemyShots;
    ShotCursor = m_shotCursor;
    EnemyShotCursor = m_enemyShotCursor;
}
