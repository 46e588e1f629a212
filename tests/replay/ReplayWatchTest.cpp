#include "ReplayRuns.h"

#include "game/UnitVantor2.h"
#include "replay/Watcher.h"
#include "replay/WorldHash.h"

#include <gtest/gtest.h>

#include <algorithm>

// Watched, a replay comes at the speed it was played: P holds it, other keys
// do nothing, Escape ends the program.

namespace {

using Kind = HandlerEvent::Kind;

// Ticks of the replay due by `milliseconds`.
std::int64_t ticksBy(const replay::Replay& replay, std::int64_t milliseconds)
{
    return std::count_if(replay.events.begin(), replay.events.end(), [&](const replay::TimedEvent& timed) {
        return timed.event.kind == Kind::SpaceTimer && timed.milliseconds <= milliseconds;
    });
}

replay::Replay threeSecondsOfPlay()
{
    const Played run = recordRun([](GameRun& game, const TickDone&) {
        game.start(1);
        game.form().keyDown(platform::KeyUp, 0);
        game.backend().advance(1500);
        game.form().keyUp(platform::KeyUp, 0);
        game.backend().advance(1500);
        platform::Application::current().createForm(Form2);
        game.form().keyUp(platform::KeyEscape, 0);
    });
    return run.replays.at(0);
}

} // namespace

TEST(ReplayWatch, EventsComeAtTheirTimesAndPHoldsThem)
{
    ShippedFolder folder;
    const replay::Replay replay = threeSecondsOfPlay();
    GameRun game({ BackBufferWidth, BackBufferHeight });
    std::int64_t ticks = 0;
    game.afterTick = [&] { ++ticks; };
    replay::Watcher watcher(game.form(), replay);
    game.form().show();
    // The clock starts at the first event after the window is shown.
    game.backend().advance(1);
    game.backend().advance(1000);
    EXPECT_EQ(ticks, ticksBy(replay, 1000));

    game.form().keyDown(platform::KeyP, 0);
    game.form().keyUp(platform::KeyP, 0);
    const std::uint64_t held = replay::worldHash(*Form1);
    game.backend().advance(5000);
    EXPECT_EQ(ticks, ticksBy(replay, 1000));
    EXPECT_EQ(replay::worldHash(*Form1), held);
    // Keys of play do nothing to the replay.
    for (const std::uint16_t key : { platform::KeySpace, platform::KeyAlt, platform::KeyDown, platform::KeyEnter }) {
        game.form().keyDown(key, 0);
        game.form().keyUp(key, 0);
    }
    EXPECT_EQ(replay::worldHash(*Form1), held);

    game.form().keyUp(platform::KeyP, 0);
    game.backend().advance(1000);
    EXPECT_EQ(ticks, ticksBy(replay, 2000));
    game.backend().advance(5000);
    EXPECT_EQ(ticks, ticksBy(replay, replay.events.back().milliseconds));
    EXPECT_FALSE(platform::Application::current().terminated());
    // At the end the last frame stays until Enter (or Escape) ends the program.
    game.form().keyUp(platform::KeyEnter, 0);
    EXPECT_TRUE(platform::Application::current().terminated());
}

TEST(ReplayWatch, EscapeEndsTheProgramAtAnyMoment)
{
    ShippedFolder folder;
    const replay::Replay replay = threeSecondsOfPlay();
    GameRun game({ BackBufferWidth, BackBufferHeight });
    replay::Watcher watcher(game.form(), replay);
    game.form().show();
    game.backend().advance(700);
    game.form().keyUp(platform::KeyEnter, 0);
    EXPECT_FALSE(platform::Application::current().terminated());
    game.form().keyUp(platform::KeyEscape, 0);
    EXPECT_TRUE(platform::Application::current().terminated());
}
