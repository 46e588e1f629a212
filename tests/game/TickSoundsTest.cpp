/*
 * Checks which sounds each event of play starts, and in what order, over two ticks in a row. Each
 * TickCase describes a small world and the sounds expected; the test builds that world, then
 * compares the names the headless backend recorded for each tick. The fixture calls the tick's
 * handler directly, so the second tick runs even where the first one stopped the timer. A separate
 * test feeds a hundred explosions to the mixer to check its limits on voices and loudness.
 */
#include "WorldFixture.h"

#include "game/Assets.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/Sound.h"

#include <string_view>
#include <vector>

// Which sounds a frame tick starts, in order, for each event of play.

namespace {

using Names = std::vector<std::string_view>;

// Every field but `what` has a default, so a case names only what differs from a calm tick. A
// sound list left out means that the tick must be silent.
struct TickCase {
    const char* what;
    std::vector<TEnemy> enemies = {};
    std::vector<PlayerShot> shots = {};
    // An enemy shot on the ship with this damage, if not 0.
    std::int32_t enemyShotDamage = 0;
    std::int32_t level = 3;
    // The sounds of the first tick, then of the second.
    Names first = {};
    Names second = {};
};

// With the ship at its start (30, 200), a shot placed now is at (145, 235)
// after its first move, or (125, 235) for a torpedo: both hit an enemy
// standing at (150, 200).
TEnemy target(std::int32_t health) { return TEnemy { .X = 150, .Y = 200, .Health = health }; }
// Behind the left edge: as the last enemy it ends the level.
const TEnemy gone { .X = -150, .Y = 600, .Health = 100 };

// The healths are chosen around the damage of 50 for a laser and 150 for a torpedo. A torpedo
// takes exactly the 150 of its target. Two lasers take 60 to 10 and then to -40: both hits sound,
// but the enemy is destroyed only once.
const TickCase tickCases[] = {
    { .what = "a calm tick" },
    { .what = "a laser hits an enemy", .enemies = { target(100) }, .shots = { PlayerShot::Laser }, .first = { "enemy-hit" } },
    { .what = "a torpedo destroys an enemy", .enemies = { target(150) }, .shots = { PlayerShot::Torpedo },
        .first = { "enemy-hit", "enemy-destroyed" } },
    { .what = "two lasers hit one enemy in the same tick, which is destroyed once", .enemies = { target(60) },
        .shots = { PlayerShot::Laser, PlayerShot::Laser }, .first = { "enemy-hit", "enemy-hit", "enemy-destroyed" } },
    { .what = "an enemy in the band with a fire interval of 0 fires once",
        .enemies = { TEnemy { .X = 600, .Y = 200, .Health = 100, .SpeedX = -1, .FireInterval = 0 } },
        .first = { "enemy-shot" } },
    { .what = "an enemy shot hits the ship", .enemyShotDamage = 10, .first = { "ship-hit" } },
    { .what = "the last health goes: the ship is hit, then lost, and lost again on the next tick",
        .enemyShotDamage = 100, .first = { "ship-hit", "ship-lost" }, .second = { "ship-lost" } },
    { .what = "an enemy rams the ship: it explodes now, the ship is lost on the next tick",
        .enemies = { TEnemy { .X = 30, .Y = 200, .Health = 100 } }, .first = { "enemy-destroyed" }, .second = { "ship-lost" } },
    { .what = "the last enemy has passed: the level is done, and again if the tick runs again",
        .enemies = { gone }, .first = { "level-done" }, .second = { "level-done" } },
    { .what = "the last enemy of the last level has passed: every level is done", .enemies = { gone }, .level = 10,
        .first = { "all-levels-done" }, .second = { "all-levels-done" } },
};

class TickSoundsTest : public WorldFixture, public ::testing::WithParamInterface<TickCase> {
protected:
    Names soundsOfATick()
    {
        // Cleared first, so that each tick is compared on its own sounds and not on those of the
        // tick before.
        backend.clearSounds();
        tick();
        Names names;
        for (const auto& played : backend.sounds())
            names.push_back(played.name);
        return names;
    }
};

TEST_P(TickSoundsTest, SoundsOfTwoTicks)
{
    const TickCase& c = GetParam();
    SCOPED_TRACE(c.what);
    Level = c.level;
    // Makes level 10 the last one, while the default level 3 has others after it.
    LevelCount = 10;
    for (const TEnemy& enemy : c.enemies)
        addEnemy(enemy);
    for (PlayerShot shot : c.shots)
        PlacePlayerShot(shot);
    if (c.enemyShotDamage != 0)
        EnemyShots[1] = TShoot { .X = 30, .Y = 230, .Damage = c.enemyShotDamage, .Active = 1 };
    EXPECT_EQ(soundsOfATick(), c.first);
    EXPECT_EQ(soundsOfATick(), c.second);
}

// The cases are named by index because `what` holds spaces and commas, which a test name may not
// contain.
INSTANTIATE_TEST_SUITE_P(Events, TickSoundsTest, ::testing::ValuesIn(tickCases),
    [](const auto& info) { return "case" + std::to_string(info.index); });

using WaveSoundsTest = WorldFixture;

TEST_F(WaveSoundsTest, AHundredEnemiesDestroyedTogetherFillTheVoicesAndDoNotClip)
{
    // Without health but not yet exploded, all hundred enemies are destroyed in the same tick. The
    // last one stands at X 1190, so the level does not end and add its own sound.
    for (int i = 0; i < 100; ++i)
        addEnemy(TEnemy { .X = 200 + 10 * i, .Y = 600, .Health = 0 });
    tick();
    const auto sounds = backend.sounds();
    ASSERT_EQ(sounds.size(), 100u);
    for (const auto& played : sounds)
        EXPECT_EQ(played.name, "enemy-destroyed");

    // What the sound device does with them.
    const platform::SoundClip explosion = platform::decodeWav(embeddedAsset("enemy-destroyed.wav"), "enemy-destroyed");
    platform::Mixer mixer;
    // One start for each recorded sound, all before any mixing, so that they compete for the
    // voices at the same moment.
    for (std::size_t i = 0; i < sounds.size(); ++i)
        mixer.start(explosion.shared());
    EXPECT_EQ(mixer.voicesPlaying(), platform::Mixer::MaxVoices);
    // The buffer is as long as the clip, so one call to mix plays every voice to its end.
    std::vector<std::int16_t> out(explosion.samples().size());
    mixer.mix(out);
    int peak = 0;
    for (std::int16_t s : out)
        peak = std::max(peak, std::abs(int { s }));
    EXPECT_LE(peak, platform::Mixer::Ceiling);
    // The upper limit alone would also accept silence.
    EXPECT_GT(peak, platform::Mixer::Ceiling / 2) << "the explosions are heard";
    EXPECT_EQ(mixer.voicesPlaying(), 0) << "all voices done when the clip is";
}

} // namespace
