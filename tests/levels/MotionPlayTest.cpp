#include "ShippedData.h"
#include "autopilot/Flight.h"
#include "platform/drawing/Motion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

// The game played in each way of showing its frames: the world goes tick by
// tick the same, and what is shown between two ticks is the tick's own
// pictures, moved only where a picture moved.

namespace {

using platform::MotionMode;

constexpr platform::Size FullFrame { BackBufferWidth, BackBufferHeight };
constexpr std::int64_t Tick = std::int64_t { TickMilliseconds } * 1000;

class Hash {
public:
    void add(std::int64_t value)
    {
        m_value ^= static_cast<std::uint64_t>(value);
        m_value *= 1099511628211ull;
    }
    std::uint64_t value() const { return m_value; }

private:
    std::uint64_t m_value = 14695981039346656037ull;
};

void addShot(Hash& hash, const TShoot& s)
{
    for (std::int64_t v : { std::int64_t { s.X }, std::int64_t { s.Y }, std::int64_t { s.SpeedX }, std::int64_t { s.Frame },
             std::int64_t { s.Damage }, std::int64_t { s.Active } })
        hash.add(v);
}

std::uint64_t worldNow()
{
    Hash hash;
    for (std::int64_t v : { std::int64_t { ScrollX }, std::int64_t { Player.X }, std::int64_t { Player.Y },
             std::int64_t { Player.Frame }, std::int64_t { Player.Health }, std::int64_t { Player.CanShoot },
             std::int64_t { Player.Torpedoes }, std::int64_t { ShotCursor }, std::int64_t { EnemyShotCursor },
             std::int64_t { Level } })
        hash.add(v);
    for (std::int32_t e = 1; e <= MaxEnemies; ++e) {
        const TEnemy& n = Enemies[e];
        for (std::int64_t v : { std::int64_t { n.X }, std::int64_t { n.Y }, std::int64_t { n.Health }, std::int64_t { n.Alive },
                 std::int64_t { n.SpeedY }, std::int64_t { n.FireCountdown }, std::int64_t { n.BlastDelay },
                 std::int64_t { n.BlastFrame } })
            hash.add(v);
    }
    for (std::int32_t s = 1; s <= PlayerShotCount; ++s)
        addShot(hash, Shots[s]);
    for (std::int32_t s = 1; s <= EnemyShotCount; ++s)
        addShot(hash, EnemyShots[s]);
    return hash.value();
}

std::uint64_t pixelsOf(const platform::Bitmap& surface)
{
    Hash hash;
    for (int y = 0; y < BackBufferHeight; ++y) {
        const platform::Pixel* row = surface.row(y);
        for (int x = 0; x < BackBufferWidth; x += 2)
            hash.add(std::int64_t { row[x] } << 32 | row[x + 1]);
    }
    return hash.value();
}

struct Played {
    std::vector<std::uint64_t> worlds;
    std::vector<std::uint64_t> frames;
    Flight flight;
};

// Level 1 played by the autopilot. After each tick, the frame that belongs
// to the tick's own instant: for Smooth the one shown when the next tick is
// due, when the pictures have come all the way to the tick's places; for
// Predicted the one shown at once. Where something else drew over the frame
// (the level's end), no refresh shows anything and the window holds what
// was drawn over the tick's frame.
Played play(MotionMode mode)
{
    ShippedRun run(FullFrame, mode);
    run.start(1);
    Played played;
    played.flight = flyWithAutopilot(run, 4000, [&](std::int32_t) {
        played.worlds.push_back(worldNow());
        const std::int64_t now = run.backend().clockMicroseconds();
        if (mode != MotionMode::Tick)
            run.form().showMotion(mode == MotionMode::Smooth ? now + Tick : now);
        played.frames.push_back(pixelsOf(run.form().surface()));
    });
    return played;
}

TEST(MotionPlay, EveryModePlaysTheSameWorldAndShowsEachTicksFrame)
{
    const Played tick = play(MotionMode::Tick);
    ASSERT_TRUE(tick.flight.won());
    for (MotionMode mode : { MotionMode::Smooth, MotionMode::Predicted }) {
        const Played moving = play(mode);
        EXPECT_EQ(moving.flight.ticks, tick.flight.ticks) << platform::nameOf(mode);
        ASSERT_EQ(moving.worlds.size(), tick.worlds.size()) << platform::nameOf(mode);
        for (std::size_t i = 0; i < tick.worlds.size(); ++i) {
            ASSERT_EQ(moving.worlds[i], tick.worlds[i]) << platform::nameOf(mode) << " tick " << i + 1;
            ASSERT_EQ(moving.frames[i], tick.frames[i]) << platform::nameOf(mode) << " tick " << i + 1;
        }
    }
}

// Whether every opaque pixel of `picture` shows with its top-left at (x, y).
bool shows(const platform::Bitmap& surface, const platform::MaskedPicture& picture, std::int32_t x, std::int32_t y)
{
    for (int r = 0; r < picture.height; ++r)
        for (int c = 0; c < picture.width; ++c) {
            const auto i = static_cast<std::size_t>(r * picture.width + c);
            if (picture.opaque[i] && surface.pixel(x + c, y + r) != picture.pixels[i])
                return false;
        }
    return true;
}

// One level record: place, health, picture, speeds, tracking, shot damage
// and speed factor, fire interval.
std::string enemyRecord(int x, int y, int health, int speedX)
{
    std::string record;
    for (int field : { x, y, health, 0, speedX, 0, 0, 0, 0, -1 })
        record += std::to_string(field) + "\r\n";
    return record;
}

// A level of one enemy flying left towards the ship's row, and a last one
// far out that keeps the level going.
void writeLevel(int enemyY)
{
    std::ofstream("Levels/LevVTR1.lvl", std::ios::binary) << enemyRecord(700, enemyY, 50, -8) << enemyRecord(30000, 600, 100, -1);
}

TEST(MotionPlay, AMidTickFramePlacesAMovingEnemyBetweenItsPlacesOrAhead)
{
    struct Case {
        MotionMode mode;
        std::int64_t since;
        std::int32_t ahead;
    };
    // The enemy flies 8 pixels left a tick.
    const Case cases[] = {
        { MotionMode::Smooth, Tick / 2, -4 },
        { MotionMode::Smooth, Tick / 4, -6 },
        { MotionMode::Predicted, Tick / 2, 4 },
        { MotionMode::Predicted, Tick, 8 },
    };
    for (const Case& c : cases) {
        ShippedRun run(FullFrame, c.mode);
        writeLevel(500);
        run.start(1);
        run.backend().advance(5 * TickMilliseconds);
        const TEnemy& enemy = Enemies[1];
        run.form().showMotion(run.backend().clockMicroseconds() + c.since);
        const platform::MaskedPicture& picture = run.form().TIEList.frame(enemy.Frame);
        const platform::Bitmap& shown = run.form().surface();
        EXPECT_TRUE(shows(shown, picture, enemy.X - c.ahead, enemy.Y)) << platform::nameOf(c.mode) << " " << c.since;
        EXPECT_FALSE(shows(shown, picture, enemy.X, enemy.Y)) << platform::nameOf(c.mode) << " " << c.since;
    }
}

TEST(MotionPlay, AShotFiredAndAnExplosionShowWhereTheirTickPutThem)
{
    for (MotionMode mode : { MotionMode::Smooth, MotionMode::Predicted }) {
        ShippedRun run(FullFrame, mode);
        // On the ship's row, in reach of its first laser: every level starts
        // the ship at y 200, and the world is not built until the level starts.
        writeLevel(200);
        run.start(1);
        run.backend().advance(TickMilliseconds);
        run.form().keyDown(32, 0);
        run.form().keyUp(32, 0);
        bool shotSeen = false;
        bool blastSeen = false;
        std::uint8_t wasAlive = 1;
        run.afterTick = [&] {
            const std::int64_t midway = run.backend().clockMicroseconds() + Tick / 2;
            const TShoot& shot = Shots[1];
            // Drawn before its move, in its first frame.
            const std::int32_t shotDrawnAt = shot.X - shot.SpeedX;
            if (!shotSeen && shot.Active == 1) {
                shotSeen = true;
                run.form().showMotion(midway);
                EXPECT_TRUE(shows(run.form().surface(), run.form().ShootList.frame(shot.Frame), shotDrawnAt, shot.Y))
                    << platform::nameOf(mode);
            }
            const TEnemy& enemy = Enemies[1];
            if (wasAlive == 1 && enemy.Alive == 0) {
                blastSeen = true;
                run.form().showMotion(midway);
                EXPECT_TRUE(shows(run.form().surface(), run.form().BamList.frame(2), enemy.X, enemy.Y)) << platform::nameOf(mode);
            }
            wasAlive = enemy.Alive;
        };
        run.backend().advance(40 * TickMilliseconds);
        EXPECT_TRUE(shotSeen && blastSeen) << platform::nameOf(mode);
    }
}

// One level record of an enemy that fires: `interval` ticks between its
// shots, which fly `shotFactor` times its own speed and do no harm.
std::string firingRecord(int x, int y, int speedX, int shotFactor, int interval)
{
    std::string record;
    for (int field : { x, y, 50, 0, speedX, 0, 0, 0, shotFactor, interval })
        record += std::to_string(field) + "\r\n";
    return record;
}

struct Place {
    std::int64_t x;
    std::int64_t y;
};

// Follows one shot slot tick by tick, to find the tick that first draws a new
// shot put into it, and where the slot's shot before was drawn.
class SlotWatch {
public:
    explicit SlotWatch(const TShoot& slot)
        : m_slot(slot)
    {
    }

    // Called after each tick: whether this tick drew the slot's new shot for the first time.
    bool newShotDrawn()
    {
        const bool drawn = m_placed;
        m_placed = false;
        // A shot is drawn before its move: the tick drew it where it was
        // before the tick, and the next tick draws it where it is now.
        if (m_next && (m_slot.X != m_next->x + m_slot.SpeedX || m_slot.Y != m_next->y)) {
            m_placed = true;
            from = *m_next;
            to = Place { m_slot.X, m_slot.Y };
        }
        m_next.reset();
        if (m_slot.Active == 1)
            m_next = Place { m_slot.X, m_slot.Y };
        return drawn;
    }

    // Where the slot's shot before was drawn last, and where its new shot is.
    Place from {};
    Place to {};

private:
    const TShoot& m_slot;
    std::optional<Place> m_next;
    bool m_placed = false;
};

// The places where `picture` shows whole on its way from `from` to `to`, and
// one such move further either way, but for those on row `skippedRow` and at `to`.
std::vector<Place> slidPlaces(const platform::Bitmap& surface, const platform::MaskedPicture& picture, Place from, Place to,
    std::int64_t skippedRow = -1)
{
    const std::int64_t dx = std::abs(to.x - from.x);
    const std::int64_t dy = std::abs(to.y - from.y);
    std::vector<Place> found;
    for (std::int64_t y = std::min(from.y, to.y) - dy; y <= std::max(from.y, to.y) + dy; ++y)
        for (std::int64_t x = std::min(from.x, to.x) - dx; x <= std::max(from.x, to.x) + dx; ++x)
            if (y != skippedRow && !(x == to.x && y == to.y)
                && shows(surface, picture, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)))
                found.push_back({ x, y });
    return found;
}

std::string named(const std::vector<Place>& places)
{
    std::string text;
    for (const Place& place : places)
        text += " (" + std::to_string(place.x) + ", " + std::to_string(place.y) + ")";
    return text;
}

void expectNear(const Place& from, const Place& to)
{
    EXPECT_LE(std::abs(to.x - from.x), platform::Motion::LongestMove);
    EXPECT_LE(std::abs(to.y - from.y), platform::Motion::LongestMove);
}

TEST(MotionPlay, AShotInAnEnemyShotSlotUsedAgainDoesNotSlideFromTheSlotsLastShot)
{
    for (MotionMode mode : { MotionMode::Smooth, MotionMode::Predicted }) {
        ShippedRun run(FullFrame, mode);
        // The first enemy fires once into slot 1 and flies off, its shot
        // staying where it was fired. The second, a row of tiles lower,
        // fires every tick from its second, its shots flying off to the
        // right; its hundredth shot takes slot 1 again, near the first shot.
        std::ofstream("Levels/LevVTR1.lvl", std::ios::binary)
            << firingRecord(900, 100, -10, 0, 0) << firingRecord(880, 200, -1, -80, 1) << enemyRecord(30000, 600, 100, -1);
        run.start(1);
        SlotWatch watch(EnemyShots[1]);
        bool checked = false;
        run.afterTick = [&] {
            if (!watch.newShotDrawn() || checked)
                return;
            checked = true;
            expectNear(watch.from, watch.to);
            run.form().showMotion(run.backend().clockMicroseconds() + Tick / 2);
            // The new shot's row holds the second enemy's other shots, and
            // the second enemy covers the new shot.
            const std::vector<Place> slid = slidPlaces(run.form().surface(), run.form().ShootList.frame(EnemyShots[1].Frame),
                watch.from, watch.to, watch.to.y);
            EXPECT_TRUE(slid.empty()) << platform::nameOf(mode) << ": the new shot is shown at" << named(slid);
        };
        run.backend().advance(110 * TickMilliseconds);
        EXPECT_TRUE(checked) << platform::nameOf(mode) << ": slot 1 was not used again";
    }
}

TEST(MotionPlay, AShotInAPlayerShotSlotUsedAgainDoesNotSlideFromTheSlotsLastShot)
{
    for (MotionMode mode : { MotionMode::Smooth, MotionMode::Predicted }) {
        ShippedRun run(FullFrame, mode);
        std::ofstream("Levels/LevVTR1.lvl", std::ios::binary) << enemyRecord(30000, 600, 100, -1);
        run.start(1);
        auto press = [&](std::uint16_t key) {
            run.form().keyDown(key, 0);
            run.form().keyUp(key, 0);
        };
        run.backend().advance(TickMilliseconds);
        press(platform::KeySpace);
        // A laser into slot 2 a tick before the pool is reloaded, a laser
        // into slot 1 after it, and a torpedo into slot 2 while the laser
        // there is still near the ship: the only torpedo on the screen.
        enum class Next { LaserBeforeReload, LaserAfterReload, Torpedo, Nothing } next = Next::LaserBeforeReload;
        SlotWatch watch(Shots[2]);
        bool checked = false;
        run.afterTick = [&] {
            if (next == Next::LaserBeforeReload && Shots[1].X + LaserSpeed >= 1300) {
                press(platform::KeySpace);
                next = Next::LaserAfterReload;
            } else if (next == Next::LaserAfterReload && ShotCursor == 1) {
                press(platform::KeySpace);
                next = Next::Torpedo;
            } else if (next == Next::Torpedo) {
                press(platform::KeyAlt);
                next = Next::Nothing;
            }
            if (!watch.newShotDrawn() || Shots[2].Frame != 2 || checked)
                return;
            checked = true;
            expectNear(watch.from, watch.to);
            run.form().showMotion(run.backend().clockMicroseconds() + Tick / 2);
            const platform::Bitmap& shown = run.form().surface();
            const platform::MaskedPicture& torpedo = run.form().ShootList.frame(2);
            EXPECT_TRUE(shows(shown, torpedo, static_cast<std::int32_t>(watch.to.x), static_cast<std::int32_t>(watch.to.y)))
                << platform::nameOf(mode);
            const std::vector<Place> slid = slidPlaces(shown, torpedo, watch.from, watch.to);
            EXPECT_TRUE(slid.empty()) << platform::nameOf(mode) << ": the torpedo is shown at" << named(slid);
        };
        run.backend().advance(60 * TickMilliseconds);
        EXPECT_TRUE(checked) << platform::nameOf(mode) << ": slot 2 did not take the torpedo";
    }
}

} // namespace
