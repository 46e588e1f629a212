/*
 * Checks which sounds the game plays and at what clock time, from the list the headless backend
 * records. Key sounds carry the moment of the key, tick sounds the moment of their tick. Shots are
 * heard during play but not in a pause or after a level's end. Pressing a key does not move the
 * clock, so a time read before it is still the key's time.
 */
#include "PlayStates.h"

#include "platform/component/Keys.h"

#include <string_view>
#include <vector>

using namespace platform;
using Played = HeadlessBackend::PlayedSound;

namespace {

class SoundsTest : public PlayStates {
protected:
    std::vector<Played> soundsSince(std::int64_t from)
    {
        std::vector<Played> result;
        for (const Played& played : backend.sounds())
            if (played.time >= from)
                result.push_back(played);
        return result;
    }
};

TEST_F(SoundsTest, AClickOnEitherTitlePictureIsHeardFirst)
{
    writeLevel(3, levels::calm);
    startAt("3\r\n10");
    // front() on an empty list is undefined, so this check ends the test first.
    ASSERT_FALSE(backend.sounds().empty());
    EXPECT_EQ(backend.sounds().front(), (Played { 0, "title-click" }));

    press(KeyEscape);
    backend.clearSounds();
    clickExit();
    ASSERT_FALSE(backend.sounds().empty());
    EXPECT_EQ(backend.sounds().front().name, "title-click");
    EXPECT_TRUE(backend.quitRequested());
}

TEST_F(SoundsTest, FireKeysSoundInTheKeyHandlerAndWithEachRepeat)
{
    reach(PlayState::Playing);
    const std::int64_t t0 = backend.now();
    backend.clearSounds();
    down(KeySpace);
    EXPECT_EQ(backend.sounds(), (std::vector<Played> { { t0, "laser" } })) << "heard before any tick";
    // Auto-repeated key-downs place nothing, and sound nothing.
    down(KeySpace);
    down(KeySpace);
    advance(FireRepeat);
    up(KeySpace);
    std::vector<std::string_view> shots;
    // Ticks run during the wait and may add sounds of their own, so only the shots are compared.
    for (const Played& played : backend.sounds())
        if (played.name == "laser" || played.name == "torpedo")
            shots.push_back(played.name);
    EXPECT_EQ(shots, (std::vector<std::string_view> { "laser", "laser" })) << "the key's laser, one repeat laser";

    backend.clearSounds();
    const std::int64_t t1 = backend.now();
    down(KeyAlt);
    EXPECT_EQ(backend.sounds(), (std::vector<Played> { { t1, "torpedo" } }));
    up(KeyAlt);
}

TEST_F(SoundsTest, NothingIsHeardWhilePaused)
{
    reach(PlayState::Paused);
    backend.clearSounds();
    const WorldSnapshot before = snapshot();
    down(KeySpace);
    down(KeyAlt);
    advance(10 * FireRepeat);
    up(KeySpace);
    EXPECT_NE(snapshot(), before) << "shots were placed";
    EXPECT_TRUE(backend.sounds().empty());

    // Resumed, the next shot is heard again.
    up(KeyAlt);
    // Nothing is cleared after the pause, so the exact list below also shows that resuming is
    // silent and that no muted shot is heard late.
    press(KeyP);
    down(KeySpace);
    EXPECT_EQ(backend.sounds(), (std::vector<Played> { { backend.now(), "laser" } }));
    up(KeySpace);
}

TEST_F(SoundsTest, ShotsAfterALossOrALevelsEndAreSilent)
{
    for (PlayState state : { PlayState::ShipLost, PlayState::LevelDone, PlayState::GameDone }) {
        SCOPED_TRACE(nameOf(state));
        reach(state);
        backend.clearSounds();
        down(KeySpace);
        advance(2 * FireRepeat);
        up(KeySpace);
        EXPECT_TRUE(backend.sounds().empty());
        // Back to the title, because the next reach starts with a click there.
        press(KeyEscape);
    }
}

TEST_F(SoundsTest, TickSoundsComeAtTheirTick)
{
    writeLevel(3, levels::quick);
    startAt("3\r\n10");
    const std::int64_t shown = backend.now();
    advance(Tick);
    // Counting from one past the start leaves out the click's own sound.
    EXPECT_EQ(soundsSince(shown + 1), (std::vector<Played> { { shown + Tick, "level-done" } }));

    writeLevel(4, levels::ramming);
    press(KeyEnter);
    const std::int64_t restarted = backend.now();
    advance(2 * Tick);
    // The ramming enemy is destroyed on the first tick and the ship is lost on the second, so the
    // two sounds are one Tick apart.
    EXPECT_EQ(soundsSince(restarted + 1),
        (std::vector<Played> { { restarted + Tick, "enemy-destroyed" }, { restarted + 2 * Tick, "ship-lost" } }));
}

} // namespace
