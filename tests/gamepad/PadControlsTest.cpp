/*
 * Plays the game through a virtual pad and checks that its controls steer and fire like the keys.
 * The fixtures first bring the game into a known state, playing for steering and paused for
 * firing. A test then moves a control, lets simulated time pass with advance and reads the ship,
 * the shots and the form's timers. Since several controls can stand for one key, some tests check
 * that the key stays held until the last of them is let go.
 */
#include "PadProgram.h"

#include "platform/component/Keys.h"

#include <vector>

using namespace platform;

namespace {

// Playing level 3, the ship at its start; a pause keeps shots where they
// were placed, so that the pool is never reloaded behind the test's back.
class PadControls : public PadProgram {
protected:
    PadControls() { reach(PlayState::Playing); }
};

// A direction on the D-pad or the stick, and the ship's step each 50 ms while it is held.
struct Steer {
    const char* what;
    SDL_GameControllerButton button;
    SDL_GameControllerAxis axis;
    int position;
    std::int32_t dx, dy;
};

TEST_F(PadControls, DpadAndStickMoveTheShipAtTheKeyboardsRate)
{
    constexpr auto None = SDL_CONTROLLER_BUTTON_INVALID;
    constexpr auto NoAxis = SDL_CONTROLLER_AXIS_INVALID;
    // Each row uses either a button or an axis and marks the other as invalid. The stick rows mix
    // full and partial tilts, yet expect the same step, so the speed must not depend on how far
    // the stick is pushed.
    const std::vector<Steer> steers {
        { "D-pad left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, NoAxis, 0, -10, 0 },
        { "D-pad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, NoAxis, 0, 10, 0 },
        { "D-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP, NoAxis, 0, 0, -10 },
        { "D-pad down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, NoAxis, 0, 0, 10 },
        { "stick left", None, SDL_CONTROLLER_AXIS_LEFTX, -32768, -10, 0 },
        { "stick right", None, SDL_CONTROLLER_AXIS_LEFTX, 20000, 10, 0 },
        { "stick up", None, SDL_CONTROLLER_AXIS_LEFTY, -20000, 0, -10 },
        { "stick down", None, SDL_CONTROLLER_AXIS_LEFTY, 32767, 0, 10 },
    };
    const auto steer = [this](const Steer& s, bool on) {
        if (s.button != SDL_CONTROLLER_BUTTON_INVALID)
            on ? hold(s.button) : letGo(s.button);
        else
            tilt(s.axis, on ? s.position : 0);
    };
    // The keyboard's way, for comparison.
    Player.X = 400;
    Player.Y = 400;
    // Half a second at one step of 10 every 50 ms makes 10 steps, hence the 100 asserted below.
    down(KeyRight);
    advance(500);
    up(KeyRight);
    const std::int32_t keyboardStep = Player.X - 400;
    ASSERT_EQ(keyboardStep, 100);

    for (const Steer& s : steers) {
        SCOPED_TRACE(s.what);
        Player.X = 400;
        Player.Y = 400;
        steer(s, true);
        EXPECT_TRUE(Form1->MoveTimer.enabled());
        advance(500);
        // A row's step is scaled to the keyboard's distance: -10 * 100 / 10 gives -100 for left,
        // and 0 for the axis that must not move.
        EXPECT_EQ(Player.X - 400, s.dx * keyboardStep / 10);
        EXPECT_EQ(Player.Y - 400, s.dy * keyboardStep / 10);
        steer(s, false);
        EXPECT_FALSE(Form1->MoveTimer.enabled());
        // Time goes on after the release to prove that the ship has really stopped, not just that
        // the timer reads as off.
        const std::int32_t x = Player.X, y = Player.Y;
        advance(500);
        EXPECT_EQ(Player.X, x);
        EXPECT_EQ(Player.Y, y);
    }
}

TEST_F(PadControls, TheStickInsideItsDeadZoneDoesNothingAndAtItsEdgeDoesNotChatter)
{
    const WorldSnapshot before = snapshot();
    for (int position : { 5000, -5000, 8000, -8000 }) {
        tilt(SDL_CONTROLLER_AXIS_LEFTX, position);
        tilt(SDL_CONTROLLER_AXIS_LEFTY, position);
    }
    EXPECT_FALSE(Form1->MoveTimer.enabled());
    advance(500);
    WorldSnapshot now = snapshot();
    // The scroll position is taken over from the first snapshot because it may change with time
    // alone; everything else has to match.
    now.scrollX = before.scrollX;
    EXPECT_EQ(now, before);

    // Out beyond the dead zone, then trembling back into its edge: still moving.
    tilt(SDL_CONTROLLER_AXIS_LEFTX, 9000);
    EXPECT_TRUE(Form1->MoveTimer.enabled());
    // Starting and stopping have different thresholds: 8000 did not start a move above, but 7000
    // keeps one going that 9000 began, and 3000 ends it.
    for (int position : { 7000, 9000, 7000 }) {
        tilt(SDL_CONTROLLER_AXIS_LEFTX, position);
        EXPECT_TRUE(Form1->MoveTimer.enabled()) << position;
    }
    tilt(SDL_CONTROLLER_AXIS_LEFTX, 3000);
    EXPECT_FALSE(Form1->MoveTimer.enabled());
}

TEST_F(PadControls, DpadAndStickHoldTheSameArrowTogether)
{
    hold(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    tilt(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // The button's release must not let go of the arrow while the stick still presses it.
    letGo(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_TRUE(Form1->MoveTimer.enabled()) << "the stick still holds right";
    EXPECT_EQ(Player.SpeedX, 10);
    tilt(SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_FALSE(Form1->MoveTimer.enabled());
}

TEST_F(PadControls, FromADiagonalTheDirectionStillHeldGoesOn)
{
    Player.X = 400;
    Player.Y = 400;
    tilt(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    tilt(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    // 100 ms are two steps of 10 on each axis, so 400 becomes 420 across and 380 up.
    advance(100);
    EXPECT_EQ(Player.X, 420);
    EXPECT_EQ(Player.Y, 380);
    tilt(SDL_CONTROLLER_AXIS_LEFTY, 0);
    advance(100);
    EXPECT_EQ(Player.X, 440);
    EXPECT_EQ(Player.Y, 380);
}

class PadFire : public PadControls {
protected:
    // Start pauses the game, so each firing test begins with the shots standing still.
    PadFire() { tap(SDL_CONTROLLER_BUTTON_START); }
};

TEST_F(PadFire, AHeldGivesOneLaserAtOnceThenOneEvery250ms)
{
    ASSERT_FALSE(Form1->SpaceTimer.enabled()) << "paused";
    hold(SDL_CONTROLLER_BUTTON_A);
    // The first shot goes into slot 1 and moves the cursor on to 2, so the cursor counts the shots
    // fired.
    EXPECT_EQ(ShotCursor, 2);
    EXPECT_EQ(Shots[1].Frame, 0);
    EXPECT_EQ(Shots[1].SpeedX, 40);

    std::vector<std::int64_t> moments;
    const std::int64_t start = backend.now();
    // Time moves 1 ms at a time so that each change of the cursor gets its exact moment; the last
    // pass starts at 999 and still records a shot at 1000.
    for (std::uint8_t last = ShotCursor; backend.now() - start < 1000;) {
        advance(1);
        gamepads.pump();
        if (ShotCursor != last)
            moments.push_back(backend.now() - start);
        last = ShotCursor;
    }
    EXPECT_EQ(moments, (std::vector<std::int64_t> { 250, 500, 750, 1000 }));

    letGo(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(Form1->ShootTimer.enabled());
    advance(1000);
    // One shot at the press and four repeats take the cursor from 1 to 6; the second after the
    // release adds none.
    EXPECT_EQ(ShotCursor, 6);
}

TEST_F(PadFire, TheRightTriggerFiresAsAAndTheLeftAsB)
{
    pull(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, true);
    EXPECT_EQ(ShotCursor, 2);
    EXPECT_EQ(Shots[1].Frame, 0);
    pull(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, false);
    EXPECT_FALSE(Form1->ShootTimer.enabled());

    pull(SDL_CONTROLLER_AXIS_TRIGGERLEFT, true);
    // The laser above took slot 1, so the torpedo is in slot 2.
    EXPECT_EQ(Shots[2].Frame, 2) << "a torpedo";
    EXPECT_EQ(Player.Torpedoes, 5);
    pull(SDL_CONTROLLER_AXIS_TRIGGERLEFT, false);
    EXPECT_FALSE(Form1->ShootTimer.enabled());
}

TEST_F(PadFire, BFiresOneTorpedo)
{
    hold(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(Player.Torpedoes, 5);
    EXPECT_EQ(ShotCursor, 2);
    EXPECT_EQ(Shots[1].Frame, 2);
    EXPECT_EQ(Shots[1].SpeedX, 20);
    EXPECT_EQ(Shots[1].Damage, 150);
    letGo(SDL_CONTROLLER_BUTTON_B);
    // A full second without a press must bring no further torpedo.
    advance(1000);
    EXPECT_EQ(Player.Torpedoes, 5);
    EXPECT_EQ(ShotCursor, 2);

    tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(Player.Torpedoes, 4) << "each torpedo takes a new press";
}

TEST_F(PadFire, AAndTheTriggerTogetherFireOnceAndStopWithTheLastLetGo)
{
    hold(SDL_CONTROLLER_BUTTON_A);
    pull(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, true);
    // The cursor is still at 2: the trigger joins a press already held and fires no second shot.
    EXPECT_EQ(ShotCursor, 2);
    letGo(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(Form1->ShootTimer.enabled());
    pull(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, false);
    EXPECT_FALSE(Form1->ShootTimer.enabled());
}

} // namespace
