#include "ReplayRuns.h"

#include "game/UnitVantor2.h"
#include "replay/Playable.h"

#include <gtest/gtest.h>

#include <algorithm>

// A level recorded in play and played again from its replay goes the same
// way: the same world after every tick, the same picture at the end.

namespace {

using Kind = HandlerEvent::Kind;

std::int64_t ticksIn(const replay::Replay& replay)
{
    return std::count_if(replay.events.begin(), replay.events.end(),
                         [](const replay::TimedEvent& timed) { return timed.event.kind == Kind::SpaceTimer; });
}

bool holds(const replay::Replay& replay, HandlerEvent event)
{
    return std::any_of(replay.events.begin(), replay.events.end(),
                       [&](const replay::TimedEvent& timed) { return timed.event == event; });
}

// The replay played again goes through the same worlds, tick by tick, as the run did.
// `ticksBefore` the replay's level began in the run.
void expectSameGame(const Played& recorded, const replay::Replay& replay, std::size_t ticksBefore = 0)
{
    const Played again = playAgain(replay);
    EXPECT_FALSE(again.divergedAt);
    const auto ticks = static_cast<std::size_t>(ticksIn(replay));
    ASSERT_GT(ticks, 0u);
    ASSERT_EQ(again.tickHashes.size(), ticks);
    ASSERT_GE(recorded.tickHashes.size(), ticksBefore + ticks);
    for (std::size_t t = 0; t < ticks; ++t)
        ASSERT_EQ(again.tickHashes[t], recorded.tickHashes[ticksBefore + t]) << "tick " << t + 1;
}

void expectSameWindow(const Played& recorded, const replay::Replay& replay)
{
    EXPECT_TRUE(playAgain(replay).window == recorded.window);
}

void press(GameRun& game, std::uint16_t key) { game.form().keyDown(key, 0); }
void release(GameRun& game, std::uint16_t key) { game.form().keyUp(key, 0); }

} // namespace

TEST(ReplayPlay, AnAutopilotRunOfAShippedLevelPlaysAgainTheSame)
{
    ShippedFolder folder;
    const auto [run, flight] = recordAutopilotRun(3);
    ASSERT_TRUE(flight.ended);
    ASSERT_EQ(run.replays.size(), 1u);
    const replay::Replay& replay = run.replays.front();
    EXPECT_EQ(replay.start.level, 3);
    EXPECT_EQ(replay.levelFileHash, replay::levelFileHash(3));
    EXPECT_EQ(ticksIn(replay), flight.ticks);
    EXPECT_EQ(replay.worldHashes.size(), static_cast<std::size_t>(flight.ticks / replay::TicksPerHash));
    EXPECT_TRUE(holds(replay, { Kind::KeyDown, platform::KeySpace, 0 }));
    expectSameGame(run, replay);
    // The last frame with the level's end drawn over it.
    expectSameWindow(run, replay);
}

TEST(ReplayPlay, PauseKeyboardLossAndHeldKeysPlayAgainTheSame)
{
    ShippedFolder folder;
    const Played run = recordRun([](GameRun& game, const TickDone&) {
        game.form().PauseWhenInactive = true;
        // As from the title, which reads the level count once the window is shown.
        game.start(1, 0);
        LevelCount = 10;
        // Shooting while climbing and running right, a torpedo among the lasers.
        press(game, platform::KeyUp);
        press(game, platform::KeyRight);
        press(game, platform::KeySpace);
        game.backend().advance(730);
        press(game, platform::KeyAlt);
        press(game, platform::KeyAlt); // the key held repeats
        game.backend().advance(120);
        release(game, platform::KeyAlt);
        game.backend().advance(333);
        // Another program takes the keyboard: the held keys go, play pauses.
        game.form().keyboardLost(platform::KeyboardLoss::OtherProgram);
        game.backend().advance(900);
        press(game, platform::KeyP);
        release(game, platform::KeyP);
        press(game, platform::KeyDown);
        game.backend().advance(1210);
        // A pause by the key, with the ship still steered meanwhile.
        release(game, platform::KeyP);
        game.backend().advance(440);
        release(game, platform::KeyP);
        game.backend().advance(2000);
        release(game, platform::KeyDown);
        game.backend().advance(3000);
        // The level is left for the title.
        platform::Application::current().createForm(Form2);
        release(game, platform::KeyEscape);
    });
    ASSERT_EQ(run.replays.size(), 1u);
    const replay::Replay& replay = run.replays.front();
    EXPECT_EQ(replay.start.levelCount, 10);
    EXPECT_TRUE(holds(replay, { .kind = Kind::KeyboardLost, .loss = platform::KeyboardLoss::OtherProgram }));
    EXPECT_TRUE(holds(replay, { Kind::KeyUp, platform::KeySpace, 0 }));
    EXPECT_TRUE(holds(replay, { Kind::MoveTimer }));
    EXPECT_TRUE(holds(replay, { Kind::ShootTimer }));
    EXPECT_TRUE(holds(replay, { Kind::FTimer }));
    // The Escape that left the level is no part of it.
    EXPECT_FALSE(holds(replay, { Kind::KeyUp, platform::KeyEscape, 0 }));
    expectSameGame(run, replay);
    expectSameWindow(run, replay);
}

TEST(ReplayPlay, ALevelBegunAgainIsANewReplayThatStartsWithTheWorldCarriedOver)
{
    ShippedFolder folder;
    std::int32_t levelAfterwards = 0;
    const Played run = recordRun([&](GameRun& game, const TickDone&) {
        game.start(1);
        press(game, platform::KeyDown);
        for (int t = 0; t < 12000 && game.form().SpaceTimer.enabled(); ++t)
            game.backend().advance(TickMilliseconds);
        game.backend().advance(777);
        // Still held: the next level's ship goes on steering down.
        release(game, platform::KeyEnter);
        levelAfterwards = Level;
        game.backend().advance(1500);
        platform::Application::current().createForm(Form2);
        release(game, platform::KeyEscape);
    });
    ASSERT_EQ(run.replays.size(), 2u);
    const replay::Replay& first = run.replays[0];
    const replay::Replay& second = run.replays[1];
    EXPECT_EQ(second.start.level, levelAfterwards);
    EXPECT_EQ(second.start.ship.SpeedY, ShipStep);
    EXPECT_TRUE(second.start.timers[2]) << "MoveTimer";
    EXPECT_FALSE(holds(second, { Kind::KeyUp, platform::KeyEnter, 0 }));
    expectSameGame(run, first);
    expectSameGame(run, second, static_cast<std::size_t>(ticksIn(first)));
}
