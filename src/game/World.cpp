#include "game/World.h"
#include "game/Pictures.h"
#include "game/UnitVantor.h"

std::unique_ptr<platform::Bitmap> BackBuffer;
std::int32_t ScrollX = 0;
TVantor Player;
Table<TEnemy, MaxEnemies> Enemies;
std::int32_t EnemyCount = 0;
Table<TShoot, PlayerShotCount> Shots;
std::uint8_t ShotCursor = 1;
Table<TShoot, EnemyShotCount> EnemyShots;
std::uint8_t EnemyShotCursor = 1;
std::int32_t Level = 0;
std::int32_t LevelCount = 0;

namespace {

constexpr std::int32_t EnemyShotStartDown = 20;
constexpr std::int32_t MessageX = 350;
constexpr std::int32_t MessageY = 300;
constexpr int ShipLostExplosion = 2;
constexpr int MissionFailedMessage = 1;

void giveLevelStartValues(TVantor& ship)
{
    ship.X = 30;
    ship.Y = 200;
    ship.Health = 100;
    ship.Frame = 0;
    ship.CanShoot = 1;
    ship.Torpedoes = 6;
    ship.BarRed = 0;
    ship.BarGreen = 255;
    ship.BarBlue = 0;
}

} // namespace

void TVantor::Draw(platform::Canvas& canvas) const
{
    const platform::PictureScope named(canvas, pictures::ship());
    Form1->VantorList.draw(canvas, X, Y, Frame);
}

void TVantor::Explode() const
{
    platform::Canvas& canvas = BackBuffer->canvas();
    Form1->BamList.draw(canvas, X, Y, ShipLostExplosion);
    Form1->MessageList.draw(canvas, MessageX, MessageY, MissionFailedMessage);
    Form1->SpaceTimer.setEnabled(false);
}

void TEnemy::Draw(platform::Canvas& canvas) const
{
    const platform::PictureScope named(canvas, pictures::of(*this));
    Form1->TIEList.draw(canvas, X, Y, Frame);
}

void TEnemy::Fire() const
{
    // The ring does not look at the slot it overwrites: each shot replaces the
    // one fired a hundred enemy shots before it. Frame stays as the new world
    // set it, so every enemy shot shows the same picture.
    TShoot& shot = EnemyShots[EnemyShotCursor];
    shot.X = X;
    shot.Y = wrap::add(Y, EnemyShotStartDown);
    shot.Active = 1;
    shot.Damage = ShotDamage;
    shot.SpeedX = wrap::mul(ShotSpeedFactor, SpeedX);
    pictures::refill(shot);
    ++EnemyShotCursor;
    if (EnemyShotCursor > EnemyShotCount)
        EnemyShotCursor = 1;
}

void TShoot::Draw(platform::Canvas& canvas) const
{
    const platform::PictureScope named(canvas, pictures::of(*this));
    if (Active == 1)
        Form1->ShootList.draw(canvas, X, Y, Frame);
}

void NewWorld()
{
    BackBuffer = std::make_unique<platform::Bitmap>();
    BackBuffer->setSize(BackBufferWidth, BackBufferHeight);
    platform::DeferredDrawing::prepare(BackBuffer->canvas());
    ScrollX = 0;
    Player = TVantor {};
    giveLevelStartValues(Player);
    for (TShoot& shot : Shots)
        shot = TShoot {};
    for (TShoot& shot : EnemyShots) {
        shot = TShoot {};
        shot.Frame = 1;
    }
    ShotCursor = 1;
    EnemyShotCursor = 1;
}

void ResetWorld()
{
    // The ship's speeds and the shots' positions, speeds, pictures and damage
    // are kept: an arrow key still held goes on steering, and old shots fly on
    // unseen until their slots are reused.
    ScrollX = 0;
    giveLevelStartValues(Player);
    for (TShoot& shot : Shots)
        shot.Active = 0;
    for (TShoot& shot : EnemyShots)
        shot.Active = 0;
    ShotCursor = 1;
    EnemyShotCursor = 1;
}

void GiveStartState(TEnemy& enemy)
{
    enemy.Alive = 1;
    enemy.FireCountdown = enemy.FireInterval;
    enemy.BlastDelay = 1;
    enemy.BlastFrame = 2;
}

void PlacePlayerShot(PlayerShot kind)
{
    // Only a spent pool has its cursor at 16, and then CanShoot is 0 and no
    // control fires; the test keeps a stray call from reaching past the pool.
    if (ShotCursor < 1 || ShotCursor > PlayerShotCount)
        return;

    const bool torpedo = kind == PlayerShot::Torpedo;
    TShoot& shot = Shots[ShotCursor];
    shot.X = wrap::add(Player.X, ShotStartRight);
    shot.Y = wrap::add(Player.Y, ShotStartDown);
    shot.SpeedX = torpedo ? TorpedoSpeed : LaserSpeed;
    shot.Frame = torpedo ? 2 : 0;
    shot.Damage = torpedo ? TorpedoDamage : LaserDamage;
    shot.Active = 1;
    pictures::refill(shot);
    if (torpedo)
        --Player.Torpedoes;
    ++ShotCursor;
    if (ShotCursor > PlayerShotCount)
        Player.CanShoot = 0;
}

void ReloadShots()
{
    Player.CanShoot = 1;
    ShotCursor = 1;
}
