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
    std::int32_t x;
    std::int32_t y;
};

// The top-left corners from `from` to `to` where `picture` shows whole, but for
// those on row `skippedRow`.
std::vector<Place> placesShowing(const platform::Bitmap& surface, const platform::MaskedPicture& picture, Place from, Place to,
    std::int32_t skippedRow)
{
    std::vector<Place> found;
    for (std::int32_t y = from.y; y <= to.y; ++y)
        for (std::int32_t x = from.x; x <= to.x; ++x)
            if (y != skippedRow && shows(surface, picture, x, y))
                found.push_back({ x, y });
    return found;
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
        std::optional<Place> drawnNext;
        std::optional<Place> from;
        std::optional<Place> to;
        bool checked = false;
        run.afterTick = [&] {
            const TShoot& shot = EnemyShots[1];
            if (to && !checked) {
                // This tick drew the new shot for the first time.
                checked = true;
                run.form().showMotion(run.backend().clockMicroseconds() + Tick / 2);
                const platform::MaskedPicture& picture = run.form().ShootList.frame(shot.Frame);
                // Anywhere on its way from the old shot's place, or one move
                // further either way; the new shot's own row holds the
                // second enemy's other shots.
                const std::int32_t dx = std::abs(to->x - from->x);
                const std::int32_t dy = std::abs(to->y - from->y);
                const Place low { std::min(from->x, to->x) - dx, std::min(from->y, to->y) - dy };
                const Place high { std::max(from->x, to->x) + dx, std::max(from->y, to->y) + dy };
                const std::vector<Place> slid = placesShowing(run.form().surface(), picture, low, high, to->y);
                EXPECT_TRUE(slid.empty()) << platform::nameOf(mode) << ": the new shot slides through (" << slid.front().x << ", "
                                          << slid.front().y << ")";
            }
            if (drawnNext && drawnNext->y != shot.Y) {
                from = drawnNext;
                to = Place { shot.X, shot.Y };
                ASSERT_LE(std::abs(to->x - from->x), platform::Motion::LongestMove);
                ASSERT_LE(std::abs(to->y - from->y), platform::Motion::LongestMove);
            }
            // A shot is drawn before its move: next tick, where it is now.
            drawnNext.reset();
            if (shot.Active == 1)
                drawnNext = Place { shot.X, shot.Y };
        };
        run.backend().advance(110 * TickMilliseconds);
        EXPECT_TRUE(checked) << platform::nameOf(mode) << ": slot 1 was not used again";
    }
}

} // namespace
