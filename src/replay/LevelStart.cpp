/*
 * Copies the game's global state and the form's settings into a LevelStart and back again. The two
 * functions mirror each other field by field, so a value added to one must be added to the other,
 * or a restored world would differ from the captured one.
 */
#include "replay/LevelStart.h"

#include <algorithm>

namespace replay {

namespace {

// The form's timers in the order of LevelStart::timers.
template<class Form>
auto timersOf(Form& form)
{
    // Both functions index this array, so a timer's place here is its place in the stored flags. A
    // const form yields pointers to const timers.
    return std::array { &form.SpaceTimer, &form.FTimer, &form.MoveTimer, &form.ShootTimer };
}

} // namespace

LevelStart currentStart(const TForm1& form)
{
    LevelStart start;
    start.level = Level;
    start.levelCount = LevelCount;
    start.scrollX = ScrollX;
    start.ship = Player;
    std::copy(Shots.begin(), Shots.end(), start.shots.begin());
    std::copy(EnemyShots.begin(), EnemyShots.end(), start.enemyShots.begin());
    start.shotCursor = ShotCursor;
    start.enemyShotCursor = EnemyShotCursor;
    const auto timers = timersOf(form);
    for (std::size_t i = 0; i < timers.size(); ++i)
        start.timers[i] = timers[i]->enabled();
    start.pauseWhenInactive = form.PauseWhenInactive;
    return start;
}

void restoreStart(TForm1& form, const LevelStart& start)
{
    Level = start.level;
    LevelCount = start.levelCount;
    ScrollX = start.scrollX;
    Player = start.ship;
    // Every slot is overwritten, so no shot from the earlier world remains.
    std::copy(start.shots.begin(), start.shots.end(), Shots.begin());
    std::copy(start.enemyShots.begin(), start.enemyShots.end(), EnemyShots.begin());
    ShotCursor = start.shotCursor;
    EnemyShotCursor = start.enemyShotCursor;
    const auto timers = timersOf(form);
    for (std::size_t i = 0; i < timers.size(); ++i)
        timers[i]->setEnabled(start.timers[i]);
    form.PauseWhenInactive = start.pauseWhenInactive;
}

} // namespace replay
