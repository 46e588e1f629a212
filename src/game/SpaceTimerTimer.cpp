#include "game/Music.h"
#include "game/Pictures.h"
#include "game/Sounds.h"
#include "game/UnitVantor.h"
#include "platform/component/Rumble.h"
#include "platform/drawing/DeferredDrawing.h"

#include <algorithm>
#include <cstdint>

// The frame tick: one step of the world per SpaceTimer event, composed on the
// back buffer and then copied to the window.
//
// Hit tests take the difference of two positions in 64 bits, so they are exact
// for any coordinates a level file can hold; in play, where positions stay far
// from the 32-bit limits, this is the same as the 32-bit difference.

namespace {

using platform::Canvas;

constexpr std::int32_t ScrollStep = 20;
constexpr std::int32_t TileSize = 100;
constexpr std::int32_t TileRows = 8;
constexpr std::int32_t ScreenRight = 1300;
constexpr std::int32_t LowestScroll = -(TileSize - ScrollStep);
// Enough columns to reach the frame's right edge from the leftmost scroll
// position: fewer would leave a strip that keeps smeared copies of whatever
// passed there.
constexpr std::int32_t TileColumns = (ScreenRight - LowestScroll + TileSize - 1) / TileSize;
constexpr std::int32_t DrawWindowLeft = -100;
constexpr std::int32_t HomingBandLeft = 100;
constexpr std::int32_t HomingBandRight = 900;
constexpr std::int32_t LevelEndX = -100;
constexpr std::int32_t MessageX = 350;
constexpr std::int32_t MessageY = 300;
constexpr int LevelDoneMessage = 0;
constexpr int AllLevelsDoneMessage = 2;

constexpr std::int64_t difference(std::int32_t a, std::int32_t b)
{
    return std::int64_t { a } - std::int64_t { b };
}

constexpr bool within(std::int64_t value, std::int64_t low, std::int64_t high)
{
    return low <= value && value <= high;
}

constexpr std::int64_t distance(std::int32_t a, std::int32_t b)
{
    const std::int64_t d = difference(a, b);
    return d < 0 ? -d : d;
}

// The enemies of the current level. A count outside the table (no level loaded
// yet) is clamped, so the tick never reads outside Enemies.
std::int32_t enemiesInPlay()
{
    return std::clamp(EnemyCount, std::int32_t { 0 }, MaxEnemies);
}

void scroll()
{
    ScrollX = wrap::sub(ScrollX, ScrollStep);
    if (ScrollX <= -TileSize)
        ScrollX = 0;
}

// Each row of tiles starts at ScrollX, one tile width apart.
void drawBackground(TForm1& form, Canvas& canvas)
{
    for (std::int32_t row = 0; row < TileRows; ++row) {
        const platform::PictureScope named(canvas, pictures::background(row));
        form.ImageList1.drawRow(canvas, ScrollX, row * TileSize, 0, TileColumns);
    }
}

bool playerShotHits(const TShoot& shot, const TEnemy& enemy)
{
    return within(difference(shot.X, enemy.X), -50, 50) && within(difference(shot.Y, enemy.Y), 10, 50)
        && enemy.Alive == 1 && shot.Active == 1 && shot.X <= ScreenRight;
}

// Each shot is drawn where it was, then moved, then tested against the enemies
// at their positions of the previous tick. An enemy whose health runs out here
// still counts as alive until the enemies' own step, so later shots hit it too.
void flyPlayerShots(Canvas& canvas)
{
    const std::int32_t enemyCount = enemiesInPlay();
    for (std::int32_t s = 1; s <= PlayerShotCount; ++s) {
        TShoot& shot = Shots[s];
        shot.Draw(canvas);
        shot.X = wrap::add(shot.X, shot.SpeedX);
        for (std::int32_t e = 1; e <= enemyCount; ++e) {
            TEnemy& enemy = Enemies[e];
            if (playerShotHits(shot, enemy)) {
                enemy.Health = wrap::sub(enemy.Health, shot.Damage);
                shot.Active = 0;
                PlaySound(Sound::EnemyHit);
            }
        }
    }
}

// Four separate tests, each reading Health afresh; below 0 none applies.
void chooseBarColour()
{
    if (within(Player.Health, 75, 100)) {
        Player.BarRed = 127;
        Player.BarGreen = 255;
    }
    if (within(Player.Health, 50, 74)) {
        Player.BarRed = 255;
        Player.BarGreen = 255;
    }
    if (within(Player.Health, 25, 49)) {
        Player.BarRed = 255;
        Player.BarGreen = 127;
    }
    if (within(Player.Health, 0, 24)) {
        Player.BarRed = 255;
        Player.BarGreen = 0;
    }
}

bool enemyShotHits(const TShoot& shot)
{
    return distance(shot.X, Player.X) <= 50 && within(difference(shot.Y, Player.Y), 15, 55) && shot.Active == 1;
}

void flyEnemyShots(Canvas& canvas)
{
    for (std::int32_t s = 1; s <= EnemyShotCount; ++s) {
        TShoot& shot = EnemyShots[s];
        shot.Draw(canvas);
        shot.X = wrap::add(shot.X, shot.SpeedX);
        if (enemyShotHits(shot)) {
            Player.Health = wrap::sub(Player.Health, shot.Damage);
            shot.Active = 0;
            PlaySound(Sound::ShipHit);
            platform::rumble(platform::Rumble::Short);
            chooseBarColour();
        }
    }
}

bool inDrawWindow(const TEnemy& enemy)
{
    return within(enemy.X, DrawWindowLeft, ScreenRight);
}

bool rams(const TEnemy& enemy)
{
    return within(difference(Player.X, enemy.X), -50, 50) && distance(Player.Y, enemy.Y) <= 30 && enemy.Alive == 1;
}

// In the band and flying towards the ship.
bool inHomingBand(const TEnemy& enemy)
{
    if (enemy.Alive != 1 || !within(enemy.X, HomingBandLeft, HomingBandRight))
        return false;
    return (enemy.SpeedX < 0 && enemy.X > Player.X) || (enemy.SpeedX > 0 && enemy.X < Player.X);
}

// The new vertical speed is used from the next tick's move on, and is kept
// after the enemy leaves the band.
void home(TEnemy& enemy)
{
    const std::int32_t trackSpeed = enemy.TrackSpeed;
    if (enemy.Y < Player.Y)
        enemy.SpeedY = trackSpeed;
    if (enemy.Y > Player.Y)
        enemy.SpeedY = -trackSpeed;
    if (distance(enemy.Y, Player.Y) <= trackSpeed)
        enemy.SpeedY = 0;
}

// Counted only inside the band: with interval N the first shot comes at the
// (N + 1)-th tick there, then every N-th. An interval of 0 fires once and
// leaves the countdown falling below 0; a negative one never fires.
void countDownToFire(TEnemy& enemy)
{
    if (enemy.FireCountdown == 0) {
        enemy.Fire();
        PlaySound(Sound::EnemyShot);
        enemy.FireCountdown = enemy.FireInterval;
    }
    enemy.FireCountdown = wrap::sub(enemy.FireCountdown, 1);
}

// Each explosion image stays for two ticks: BlastDelay runs 1, 0, -1, and at
// -1 the next smaller image is taken. After image 0, BlastFrame is -1 and
// nothing more is drawn.
void explode(TForm1& form, Canvas& canvas, TEnemy& enemy)
{
    if (enemy.Alive == 0 && enemy.BlastFrame >= 0 && enemy.BlastDelay >= 0) {
        enemy.BlastDelay = wrap::sub(enemy.BlastDelay, 1);
        const platform::PictureScope named(canvas, pictures::blastOf(enemy));
        form.BamList.draw(canvas, enemy.X, enemy.Y, enemy.BlastFrame);
    }
    if (enemy.BlastDelay == -1) {
        enemy.BlastFrame = wrap::sub(enemy.BlastFrame, 1);
        enemy.BlastDelay = 1;
    }
}

void flyEnemies(TForm1& form, Canvas& canvas)
{
    const std::int32_t enemyCount = enemiesInPlay();
    for (std::int32_t e = 1; e <= enemyCount; ++e) {
        TEnemy& enemy = Enemies[e];
        // Destroyed enemies fly on too: the level ends by position alone.
        enemy.X = wrap::add(enemy.X, enemy.SpeedX);
        enemy.Y = wrap::add(enemy.Y, enemy.SpeedY);
        if (inDrawWindow(enemy)) {
            if (enemy.Alive == 1)
                enemy.Draw(canvas);
            if (rams(enemy)) {
                enemy.Health = 0;
                Player.Health = 0;
            }
        }
        if (enemy.Health <= 0) {
            if (enemy.Alive == 1)
                PlaySound(Sound::EnemyDestroyed);
            enemy.Alive = 0;
            enemy.SpeedY = 0;
        }
        explode(form, canvas, enemy);
        if (!inHomingBand(enemy))
            continue;
        home(enemy);
        countDownToFire(enemy);
    }
}

// Slot 1 is fired first in every pass, so once it has left the screen the
// whole pool may be used again, later shots still in flight or not.
void reloadWhenFirstShotIsGone()
{
    if (Shots[1].X >= ScreenRight)
        ReloadShots();
}

void drawHealthBar(Canvas& canvas)
{
    if (Player.Health < 0)
        return;
    canvas.brush.color = platform::rgb(Player.BarRed, Player.BarGreen, Player.BarBlue);
    // 24 + 10 x Health: 1024 at full health.
    const std::int32_t right = wrap::sub(1024, wrap::mul(wrap::sub(100, Player.Health), 10));
    canvas.rectangle(24, 748, right, 768);
}

void drawTorpedoGauge(Canvas& canvas)
{
    if (Player.Torpedoes == 0)
        return;
    canvas.brush.color = platform::rgb(0, 0, 255);
    for (std::int32_t i = 1; i <= Player.Torpedoes; ++i)
        canvas.rectangle(200 + 75 * i, 700, 275 + 75 * i, 730);
}

void present(TForm1& form, platform::DeferredDrawing& drawing)
{
    drawing.copyTo(form.canvas(), { 0, 0, BackBufferWidth, BackBufferHeight });
}

// Only the last enemy of the level file decides. The tick remembers nothing:
// run again without a reload, it raises Level once more. With no level loaded
// there is no last enemy, and the level cannot end.
void endLevelWhenLastEnemyIsGone(TForm1& form)
{
    if (!LastEnemyGone())
        return;
    form.SpaceTimer.setEnabled(false);
    Level = wrap::add(Level, 1);
    // Drawn on the window alone, over the frame just copied there.
    const int message = Level > LevelCount ? AllLevelsDoneMessage : LevelDoneMessage;
    form.MessageList.draw(form.canvas(), MessageX, MessageY, message);
    PlaySound(Level > LevelCount ? Sound::AllLevelsDone : Sound::LevelDone);
    FadeOutLevelMusic();
}

} // namespace

bool LastEnemyGone() { return EnemyCount >= 1 && EnemyCount <= MaxEnemies && Enemies[EnemyCount].X < LevelEndX; }

void TForm1::SpaceTimerTimer()
{
    Canvas& canvas = BackBuffer->canvas();
    // Everything drawn on the back buffer is done at once when the frame is
    // copied to the window, a band of rows at a time.
    platform::DeferredDrawing drawing(canvas, FrameBand);
    scroll();
    drawBackground(*this, canvas);
    Player.Draw(canvas);
    flyPlayerShots(canvas);
    flyEnemyShots(canvas);
    // A lost ship stops the timer, but this tick still runs to its end.
    if (Player.Health <= 0) {
        Player.Explode();
        PlaySound(Sound::ShipLost);
        FadeOutLevelMusic();
        platform::rumble(platform::Rumble::Long);
    }
    flyEnemies(*this, canvas);
    reloadWhenFirstShotIsGone();
    drawHealthBar(canvas);
    drawTorpedoGauge(canvas);
    present(*this, drawing);
    endLevelWhenLastEnemyIsGone(*this);
}
