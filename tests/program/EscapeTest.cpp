/*
 * Checks that Escape only swaps the game window for the title: world, timers and progress file
 * stay as they were, so a game left this way keeps running unseen. One test compares snapshots
 * around the key in five play states; two more advance the clock afterwards to see what the held
 * keys still do.
 */
#include "PlayStates.h"

#include "platform/component/Keys.h"

using namespace platform;

namespace {

class EscapeKey : public PlayStates, public ::testing::WithParamInterface<PlayState> { };

TEST_P(EscapeKey, ChangesNothingButTheWindows)
{
    reach(GetParam());
    down(KeySpace);
    down(KeyDown);
    // A save would overwrite this text, so reading it back unchanged proves that Escape wrote
    // nothing.
    writeProgress("junk");
    const WorldSnapshot before = snapshot();
    const TimerStates timersBefore = timers();

    press(KeyEscape);
    EXPECT_TRUE(Form2->visible());
    EXPECT_TRUE(backend.onScreen(*Form2));
    EXPECT_FALSE(Form1->visible());
    EXPECT_FALSE(backend.onScreen(*Form1));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(timers(), timersBefore);
    EXPECT_EQ(progress(), "junk");
    EXPECT_TRUE(backend.boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(, EscapeKey,
    ::testing::Values(PlayState::Playing, PlayState::Paused, PlayState::ShipLost, PlayState::LevelDone, PlayState::GameDone),
    [](const auto& info) { return std::string(nameOf(info.param)); });

TEST_F(PlayStates, BehindTheTitlePlayAndTheHeldKeysGoOn)
{
    reach(PlayState::Playing);
    down(KeySpace);
    down(KeyDown);
    press(KeyEscape);
    const WorldSnapshot left = snapshot();

    // 300 ms hold six ticks of 50 and one repeat shot: the first laser goes from 105 (ship at 30
    // plus 75) by 6 * 40, the ship down by 6 * 10.
    advance(FireRepeat + Tick);
    EXPECT_EQ(ScrollX, -40);
    EXPECT_EQ(Shots[1].X, 105 + 6 * 40);
    EXPECT_EQ(Player.Y, left.y + 60);
    EXPECT_EQ(ShotCursor, left.shotCursor + 1);
    EXPECT_FALSE(Form1->visible());
}

TEST_F(PlayStates, RepeatFireLeftRunningFiresIntoTheNextGameUntilTheFireKeyIsReleased)
{
    reach(PlayState::Playing);
    down(KeySpace);
    press(KeyEscape);
    clickStart();
    ASSERT_TRUE(Form1->visible());
    EXPECT_EQ(ShotCursor, 1);

    advance(FireRepeat);
    EXPECT_EQ(ShotCursor, 2);
    EXPECT_EQ(Shots[1].Active, 1);
    press(KeySpace);
    const std::uint8_t cursor = ShotCursor;
    advance(4 * FireRepeat);
    EXPECT_EQ(ShotCursor, cursor);
}

} // namespace
