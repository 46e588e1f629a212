#include "autopilot/Autopilot.h"

#include "platform/component/Keys.h"

#include <algorithm>
#include <cstdlib>

namespace {

using platform::KeyAlt;
using platform::KeyDown;
using platform::KeySpace;
using platform::KeyUp;

// The highest and lowest the ship gets: one step beyond its move bounds.
constexpr std::int32_t ShipTop = ShipMoveTop - ShipStep;
constexpr std::int32_t ShipBottom = ShipMoveBottom + ShipStep;
constexpr std::int32_t ScreenRight = BackBufferWidth;

// What a plan is charged: a ram ends the ship, a hit point lost weighs far
// more than any harm done, and moving is not free, so the ship keeps still
// when nothing is gained.
constexpr double RamCost = 1e7;
constexpr double LateCost = 4e4;
constexpr double HitPointCost = 1000;
constexpr double ExposureCost = 2;
constexpr double MoveCost = 0.3;
constexpr double KillReward = 150;

// Walls and obstacles: worth neither lasers nor torpedoes.
bool isWall(const TEnemy& enemy)
{
    return enemy.Frame == 4 || enemy.Frame == 5;
}

// The hit tests of the frame tick, seen from the ship.
bool laserHits(const Autopilot::Bolt& bolt, const Autopilot::Foe& foe)
{
    const std::int32_t dx = bolt.X - foe.X;
    const std::int32_t dy = bolt.Y - foe.Y;
    return dy >= 10 && dy <= 50 && dx >= -50 && dx <= 50 && bolt.X <= ScreenRight;
}

// Level with the ship and inside the draw window: close enough to ram it.
bool besideShip(std::int32_t shipX, std::int32_t enemyX)
{
    const std::int32_t dx = shipX - enemyX;
    return enemyX >= -100 && enemyX <= ScreenRight && dx >= -50 && dx <= 50;
}

bool rams(std::int32_t shipX, std::int32_t shipY, std::int32_t enemyX, std::int32_t enemyY)
{
    return besideShip(shipX, enemyX) && std::abs(shipY - enemyY) <= 30;
}

bool inHomingBand(std::int32_t shipX, std::int32_t x, std::int32_t speedX)
{
    return x >= 100 && x <= 900 && ((speedX < 0 && x > shipX) || (speedX > 0 && x < shipX));
}

// The vertical speed homing gives an enemy chasing the ship's height.
std::int32_t homingSpeed(std::int32_t enemyY, std::int32_t shipY, std::int32_t trackSpeed)
{
    if (std::abs(enemyY - shipY) <= trackSpeed)
        return 0;
    return enemyY < shipY ? trackSpeed : -trackSpeed;
}

std::int32_t stepTowards(std::int32_t y, std::int32_t target)
{
    if (target > y)
        return std::min(y + ShipStep, ShipBottom);
    if (target < y)
        return std::max(y - ShipStep, ShipTop);
    return y;
}

int floorDiv(std::int32_t a, std::int32_t b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

int ceilDiv(std::int32_t a, std::int32_t b)
{
    return -floorDiv(-a, b);
}

int heightIndex(std::int32_t y)
{
    return std::clamp(y / ShipStep, 0, Autopilot::HeightCount - 1);
}

} // namespace

Autopilot::Autopilot(TForm1& form)
    : m_form(form)
{
    m_shotAge.fill(1000);
    m_lastShotCursor = EnemyShotCursor;
}

void Autopilot::decide(std::int64_t now)
{
    noticeNewShots();
    lookAround();
    chartThreats();
    chartEscapes();

    std::int32_t bestY = m_shipY;
    double bestCost = cost(bestY, now);
    for (std::int32_t y = ShipTop; y <= ShipBottom; y += ShipStep) {
        // Far heights are looked at more coarsely: the plan is made again next tick.
        if (std::abs(y - m_shipY) > 60 && y % 30 != 0)
            continue;
        const double c = cost(y, now);
        if (c < bestCost) {
            bestCost = c;
            bestY = y;
        }
    }
    steer(bestY);
    fire(now);
}

void Autopilot::noticeNewShots()
{
    for (int slot = 1; slot <= EnemyShotCount; ++slot)
        ++m_shotAge[slot];
    while (m_lastShotCursor != EnemyShotCursor) {
        m_shotAge[m_lastShotCursor] = 0;
        m_lastShotCursor = m_lastShotCursor >= EnemyShotCount ? 1 : m_lastShotCursor + 1;
    }
}

void Autopilot::lookAround()
{
    m_shipX = Player.X;
    m_shipY = Player.Y;
    m_foes.clear();
    for (std::int32_t e = 1; e <= EnemyCount; ++e) {
        const TEnemy& enemy = Enemies[e];
        // Behind the ship, or still far beyond the right edge: out of play for now.
        if (enemy.Alive != 1 || enemy.X < m_shipX - 60 || enemy.X > ScreenRight + WallHorizon * std::abs(enemy.SpeedX))
            continue;
        m_foes.push_back(Foe { enemy.X, enemy.Y, enemy.SpeedX, enemy.SpeedY, enemy.Health, enemy.TrackSpeed,
            enemy.ShotDamage, true, isWall(enemy), enemy.FireInterval > 0 && enemy.ShotSpeedFactor != 0 });
    }
    m_bolts.clear();
    for (std::int32_t s = 1; s <= PlayerShotCount; ++s) {
        const TShoot& shot = Shots[s];
        if (shot.Active == 1 && shot.X <= ScreenRight)
            m_bolts.push_back(Bolt { shot.X, shot.Y, shot.SpeedX, shot.Damage, true });
    }
}

void Autopilot::chartThreats()
{
    m_threats.clear();
    for (std::int32_t s = 1; s <= EnemyShotCount; ++s) {
        const TShoot& shot = EnemyShots[s];
        if (shot.Active != 1 || m_shotAge[s] < ReactionTicks)
            continue;
        Threat threat { 0, 0, shot.Y - 55, shot.Y - 15, shot.Damage };
        for (int t = 1; t <= Horizon; ++t) {
            const std::int64_t x = std::int64_t { shot.X } + std::int64_t { shot.SpeedX } * t;
            if (std::abs(x - m_shipX) > 50)
                continue;
            if (threat.firstTick == 0)
                threat.firstTick = t;
            threat.lastTick = t;
        }
        if (threat.firstTick != 0)
            m_threats.push_back(threat);
    }
}

void Autopilot::chartEscapes()
{
    std::array<std::array<bool, HeightCount>, WallHorizon + 1> blocked {};
    bool anyBlocked = false;
    for (const Foe& foe : m_foes) {
        if (foe.TrackSpeed != 0)
            continue;
        std::int32_t x = foe.X;
        std::int32_t y = foe.Y;
        std::int32_t speedY = foe.SpeedY;
        for (int t = 1; t <= WallHorizon; ++t) {
            x += foe.SpeedX;
            y += speedY;
            if (x < m_shipX - 60)
                break;
            if (besideShip(m_shipX, x)) {
                // The heights within ram reach of it.
                const int first = std::max(0, ceilDiv(y - 30, ShipStep));
                const int last = std::min(HeightCount - 1, floorDiv(y + 30, ShipStep));
                for (int h = first; h <= last; ++h)
                    blocked[t][h] = true;
                anyBlocked = anyBlocked || first <= last;
            }
            // With no tracking speed, homing only stops it.
            if (inHomingBand(m_shipX, x, foe.SpeedX))
                speedY = 0;
        }
    }
    if (!anyBlocked) {
        for (EscapeChart& chart : m_escape)
            for (auto& row : chart)
                row.fill(true);
        return;
    }

    // clearFor[t][h]: ticks from t on that height h stays clear.
    std::array<std::array<int, HeightCount>, WallHorizon + 2> clearFor {};
    clearFor[WallHorizon + 1].fill(WallHorizon);
    for (int t = WallHorizon; t >= 0; --t)
        for (int h = 0; h < HeightCount; ++h)
            clearFor[t][h] = blocked[t][h] ? 0 : clearFor[t + 1][h] + 1;

    for (int slowness = 1; slowness <= Slowest; ++slowness) {
        EscapeChart& escape = m_escape[slowness];
        for (int t = WallHorizon; t >= 0; --t)
            for (int h = 0; h < HeightCount; ++h) {
                if (t + slowness > WallHorizon) {
                    escape[t][h] = true;
                    continue;
                }
                // A step to the next height takes `slowness` ticks, spent at this one.
                const bool stepUp = h > 0 && escape[t + slowness][h - 1];
                const bool stepDown = h + 1 < HeightCount && escape[t + slowness][h + 1];
                escape[t][h] = !blocked[t][h]
                    && (escape[t + 1][h] || (clearFor[t][h] >= slowness && (stepUp || stepDown)));
            }
    }
}

// Plays the next ticks forward with the ship flying to `targetY` and holding
// there: the frame tick's own order of shots, rams and homing, with repeat
// lasers leaving on ShootTimer's beat. The ship sees the tick after this one
// where it is now, since a step ordered now comes with the next MoveTimer event.
double Autopilot::cost(std::int32_t targetY, std::int64_t now)
{
    std::vector<Foe>& foes = m_playedFoes;
    foes = m_foes;
    // A chasing ship is counted on to take one laser more than it needs: a
    // plan that only works if every shot lands in time is no plan.
    for (Foe& foe : foes)
        if (foe.TrackSpeed != 0)
            foe.Health += LaserDamage;
    std::vector<Bolt>& bolts = m_playedBolts;
    bolts = m_bolts;
    std::int32_t shipY = m_shipY;
    double total = MoveCost * std::abs(targetY - m_shipY);
    double harm = 0;
    // Each seen shot hits at most once: at the first tick the ship is in its way.
    std::int32_t damage = 0;
    std::vector<char>& spent = m_spentThreats;
    spent.assign(m_threats.size(), 0);

    for (int t = 1; t <= Horizon; ++t) {
        const std::int64_t tickTime = now + TickMilliseconds * t;
        if (m_fireHeld && tickTime > m_shootTimerStart && (tickTime - m_shootTimerStart) % RepeatFireMilliseconds == 0)
            bolts.push_back(Bolt { m_shipX + ShotStartRight, shipY + ShotStartDown, LaserSpeed, LaserDamage, true });

        for (Bolt& bolt : bolts) {
            bolt.X += bolt.SpeedX;
            if (!bolt.active)
                continue;
            for (Foe& foe : foes) {
                if (!foe.alive || !laserHits(bolt, foe))
                    continue;
                if (!foe.wall && foe.Health > 0)
                    harm += std::min(foe.Health, bolt.Damage);
                foe.Health -= bolt.Damage;
                bolt.active = false;
            }
        }

        for (std::size_t k = 0; k < m_threats.size(); ++k) {
            const Threat& threat = m_threats[k];
            if (!spent[k] && t >= threat.firstTick && t <= threat.lastTick && shipY >= threat.lowestY
                && shipY <= threat.highestY) {
                spent[k] = 1;
                damage += threat.damage;
            }
        }

        for (Foe& foe : foes) {
            foe.X += foe.SpeedX;
            foe.Y += foe.SpeedY;
            if (foe.alive && rams(m_shipX, shipY, foe.X, foe.Y))
                return total + HitPointCost * damage + RamCost * (Horizon + 2 - t);
            if (foe.alive && foe.Health <= 0) {
                foe.alive = false;
                foe.SpeedY = 0;
                if (!foe.wall)
                    harm += KillReward;
            }
            if (!foe.alive || !inHomingBand(m_shipX, foe.X, foe.SpeedX))
                continue;
            foe.SpeedY = homingSpeed(foe.Y, shipY, foe.TrackSpeed);
            // In the line of fire of a ship that shoots: it may fire any moment.
            const std::int32_t below = shipY - foe.Y;
            if (foe.armed && below >= -35 && below <= 5)
                total += ExposureCost * foe.ShotDamage;
        }
        shipY = stepTowards(shipY, targetY);
    }
    total += HitPointCost * damage;
    // Shot down or walled in is as bad as a ram.
    const int end = heightIndex(shipY);
    if (damage >= Player.Health || !m_escape[1][Horizon][end])
        total += RamCost;
    // The less time a way out leaves to spare, the more it costs.
    for (int slowness = 2; slowness <= Slowest; ++slowness)
        if (!m_escape[slowness][Horizon][end])
            total += LateCost / (slowness - 1);
    return total - harm;
}

void Autopilot::steer(std::int32_t targetY)
{
    const std::int32_t speed = targetY > m_shipY ? ShipStep : targetY < m_shipY ? -ShipStep : 0;
    const bool moving = m_form.MoveTimer.enabled() || Player.SpeedX != 0 || Player.SpeedY != 0;
    if (speed == 0) {
        // Releasing any arrow stops the ship on both axes.
        if (moving)
            m_form.keyUp(KeyUp, 0);
        return;
    }
    if (speed == Player.SpeedY && Player.SpeedX == 0 && m_form.MoveTimer.enabled())
        return;
    m_form.keyDown(speed < 0 ? KeyUp : KeyDown, 0);
}

void Autopilot::fire(std::int64_t now)
{
    if (m_torpedoHeld) {
        // Back to the fire key: releasing Alt stops the repeat fire it started.
        m_form.keyUp(KeyAlt, 0);
        m_torpedoHeld = false;
        m_fireHeld = false;
    }
    if (Player.Torpedoes > 0 && Player.CanShoot != 0 && worthATorpedo()) {
        if (m_fireHeld)
            m_form.keyUp(KeySpace, 0);
        m_form.keyDown(KeyAlt, 0);
        m_torpedoHeld = true;
        m_fireHeld = true;
        m_shootTimerStart = now;
        return;
    }
    if (!m_fireHeld) {
        m_form.keyDown(KeySpace, 0);
        m_fireHeld = true;
        m_shootTimerStart = now;
    }
}

// A tough ship lined up with the ship, near enough to be hit before it can
// turn away, with nothing in between to take the torpedo, and with more
// health left than four lasers besides the shots already on their way to it.
bool Autopilot::worthATorpedo() const
{
    const Foe* nearest = nullptr;
    for (const Foe& foe : m_foes) {
        const std::int32_t below = m_shipY - foe.Y;
        if (foe.X < m_shipX + 100 || foe.X > 1250 || below < -20 || below > 10)
            continue;
        if (nearest == nullptr || foe.X < nearest->X)
            nearest = &foe;
    }
    if (nearest == nullptr || nearest->wall || nearest->X > m_shipX + 800)
        return false;
    std::int32_t health = nearest->Health;
    for (const Bolt& bolt : m_bolts)
        if (bolt.X < nearest->X && bolt.Y - nearest->Y >= 10 && bolt.Y - nearest->Y <= 50)
            health -= bolt.Damage;
    return health > 4 * LaserDamage;
}
