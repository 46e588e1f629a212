#include "game/Music.h"
#include "game/Sounds.h"
#include "game/UnitVantor.h"
#include "game/UnitVantor2.h"
#include "gamefiles/Progress.h"

using namespace platform;

// The shift state is ignored: a key acts the same with Shift or Ctrl held.
void TForm1::FormKeyDown(std::uint16_t key, ShiftState)
{
    switch (key) {
    case KeyAlt:
        // A held key repeats its key-down; with ShootTimer already on only the
        // first one places a shot, and the timer's running period is kept.
        if (Player.Torpedoes > 0 && Player.CanShoot != 0 && !ShootTimer.enabled()) {
            PlacePlayerShot(PlayerShot::Torpedo);
            ShotSound(Sound::Torpedo);
        }
        ShootTimer.setEnabled(true);
        break;
    case KeySpace:
        if (Player.CanShoot != 0 && !ShootTimer.enabled()) {
            PlacePlayerShot(PlayerShot::Laser);
            ShotSound(Sound::Laser);
        }
        ShootTimer.setEnabled(true);
        break;
    case KeyLeft:
        Player.SpeedX = -ShipStep;
        MoveTimer.setEnabled(true);
        break;
    case KeyUp:
        Player.SpeedY = -ShipStep;
        MoveTimer.setEnabled(true);
        break;
    case KeyRight:
        Player.SpeedX = ShipStep;
        MoveTimer.setEnabled(true);
        break;
    case KeyDown:
        Player.SpeedY = ShipStep;
        MoveTimer.setEnabled(true);
        break;
    default:
        break;
    }
}

// A shot placed while the frame tick is stopped (paused, after a loss or a
// level's end) only leaves once play runs again, so it is not heard.
void TForm1::ShotSound(Sound sound)
{
    if (SpaceTimer.enabled())
        PlaySound(sound);
}

void TForm1::FormKeyUp(std::uint16_t key, ShiftState)
{
    switch (key) {
    case KeyEnter:
        EnterAction();
        break;
    case KeyAlt:
    case KeySpace:
        ShootTimer.setEnabled(false);
        break;
    case KeyEscape:
        // Only the windows change: play and every timer go on behind the title.
        Form2->show();
        hide();
        break;
    case KeyLeft:
    case KeyUp:
    case KeyRight:
    case KeyDown:
        // Releasing any arrow stops both axes, even with another arrow still held.
        MoveTimer.setEnabled(false);
        Player.SpeedX = 0;
        Player.SpeedY = 0;
        break;
    case KeyP:
        SpaceTimer.setEnabled(!SpaceTimer.enabled());
        PauseLevelMusic(!SpaceTimer.enabled());
        break;
    default:
        break;
    }
}

// The held keys are released by then. The program's own boxes never pause:
// play goes on behind them as it always has.
void TForm1::FormKeyboardLost(KeyboardLoss where)
{
    if (PauseWhenInactive && where == KeyboardLoss::OtherProgram && SpaceTimer.enabled()) {
        SpaceTimer.setEnabled(false);
        PauseLevelMusic(true);
    }
}

void TForm1::EnterAction()
{
    if (Level > LevelCount) {
        // All levels done: play starts from the first level next time.
        gamefiles::SaveProgress(1, LevelCount);
        hide();
        Form2->show();
        return;
    }
    if (SpaceTimer.enabled())
        return;
    // After a level's end Level has already been raised, so this saves and
    // starts the next level; after a loss or in a pause, the same one again.
    gamefiles::SaveProgress(Level, LevelCount);
    ResetWorld();
    PlayLevelMusic(Level);
    BeginLevel();
    SpaceTimer.setEnabled(true);
}
