/*
 * Moves the ship, cycles its frame through 0, 1, 2 and repeats laser fire, one step per timer
 * event. The key handlers set the speeds and switch MoveTimer and ShootTimer.
 */
#include "game/UnitVantor.h"
#include "game/Sounds.h"

void TForm1::MoveTimerTimer()
{
    // The bound is tested before the step, so the ship reaches 910 and 710.
    if (Player.X <= ShipMoveRight && Player.SpeedX > 0)
        Player.X = wrap::add(Player.X, Player.SpeedX);
    if (Player.X >= ShipMoveLeft && Player.SpeedX < 0)
        Player.X = wrap::add(Player.X, Player.SpeedX);
    if (Player.Y <= ShipMoveBottom && Player.SpeedY > 0)
        Player.Y = wrap::add(Player.Y, Player.SpeedY);
    if (Player.Y >= ShipMoveTop && Player.SpeedY < 0)
        Player.Y = wrap::add(Player.Y, Player.SpeedY);
}

void TForm1::FTimerTimer()
{
    if (Player.Frame == 0)
        Player.Frame = 1;
    else if (Player.Frame == 1)
        Player.Frame = 2;
    else if (Player.Frame == 2)
        Player.Frame = 0;
}

void TForm1::ShootTimerTimer()
{
    // FormKeyDown places the first shot of a held key; the repeats are lasers, even while Alt is
    // held after a torpedo.
    if (Player.CanShoot != 0) {
        PlacePlayerShot(PlayerShot::RepeatLaser);
        ShotSound(Sound::Laser);
    }
}
