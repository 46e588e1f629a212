/*
 * Checks how far the arrows can take the ship and that its animation keeps its pace whether play
 * is paused, running or hidden. The bounds are a table of start, key and end position, run with
 * play paused so that only the ship's own timers matter.
 */
#include "GameProgram.h"

#include "platform/component/Keys.h"

using namespace platform;

namespace {

class Movement : public GameProgram {
protected:
    Movement()
    {
        writeLevel(1, levels::calm);
        startAt("1\r\n10");
        // Paused, so that nothing but the keys and the ship's timers runs.
        press(KeyP);
    }
};

struct Bound {
    const char* name;
    std::int32_t x, y;
    std::uint16_t key;
    std::int32_t endX, endY;
};

class MovementBounds : public Movement, public ::testing::WithParamInterface<Bound> { };

TEST_P(MovementBounds, TheBoundIsTestedBeforeTheStep)
{
    const Bound& b = GetParam();
    Player.X = b.x;
    Player.Y = b.y;
    down(b.key);
    // The longest way, 30 to 910, takes 88 steps of 10, so 100 ticks reach every end. A step is
    // taken while X is at most 900: from 900 the ship still goes to 910, from 901 it stays.
    advance(100 * Tick);
    EXPECT_EQ(Player.X, b.endX);
    EXPECT_EQ(Player.Y, b.endY);
    EXPECT_TRUE(Form1->MoveTimer.enabled());
}

INSTANTIATE_TEST_SUITE_P(, MovementBounds,
    ::testing::Values(
        Bound { "RightFromTheStart", 30, 200, KeyRight, 910, 200 },
        Bound { "LeftFromTheStart", 30, 200, KeyLeft, 0, 200 },
        Bound { "UpFromTheStart", 30, 200, KeyUp, 30, 0 },
        Bound { "DownFromTheStart", 30, 200, KeyDown, 30, 710 },
        Bound { "RightFrom900", 900, 200, KeyRight, 910, 200 },
        Bound { "RightFrom901", 901, 200, KeyRight, 901, 200 },
        Bound { "LeftFrom10", 10, 200, KeyLeft, 0, 200 },
        Bound { "LeftFrom9", 9, 200, KeyLeft, 9, 200 },
        Bound { "DownFrom700", 30, 700, KeyDown, 30, 710 },
        Bound { "UpFrom10", 30, 10, KeyUp, 30, 0 }),
    [](const auto& info) { return info.param.name; });

TEST_F(Movement, TheShipAnimatesEvery250msInEveryState)
{
    std::vector<int> frames;
    for (int i = 0; i < 4; ++i) {
        advance(FireRepeat);
        frames.push_back(Player.Frame);
    }
    // Playing, then hidden behind the title.
    press(KeyP);
    advance(FireRepeat);
    frames.push_back(Player.Frame);
    press(KeyEscape);
    ASSERT_FALSE(Form1->visible());
    for (int i = 0; i < 2; ++i) {
        advance(FireRepeat);
        frames.push_back(Player.Frame);
    }
    // Three frames in turn, unbroken across the changes of state: four paused, one playing, two
    // hidden.
    EXPECT_EQ(frames, (std::vector<int> { 1, 2, 0, 1, 2, 0, 1 }));
}

} // namespace
