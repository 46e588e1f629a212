/*
 * Pins down the timing of held keys: what a key-down does at once, what its timer repeats, and
 * what a release stops. The fixture starts a quiet level and pauses it, which stops the scroll and
 * the shots but leaves steering and firing active. Tests press a key with down, let
 * changesWhileHeld step the clock while it records when a value changes, and then release it with
 * up.
 */
#include "GameProgram.h"

#include "platform/component/Keys.h"

#include <vector>

using namespace platform;

namespace {

class HeldKeys : public GameProgram {
protected:
    HeldKeys()
    {
        writeLevel(1, levels::calm);
        // Level 1 of 10, so the calm level written just above is the one loaded.
        startAt("1\r\n10");
        // Paused, so that shots stay where they were placed and the pool is
        // never reloaded behind the test's back.
        press(KeyP);
    }

    // Holds `key` for `milliseconds` with auto-repeat key-downs every 30 ms and
    // returns the moments at which `watched` changed.
    template<class Watched>
    std::vector<std::int64_t> changesWhileHeld(std::uint16_t key, std::int64_t milliseconds, Watched watched)
    {
        // The caller must have sent the first key-down already; this only adds the repeats. Time
        // moves 1 ms at a step so that each change is recorded at its exact moment, counted from
        // the call.
        std::vector<std::int64_t> moments;
        const std::int64_t start = backend.now();
        auto last = watched();
        for (std::int64_t t = 1; t <= milliseconds; ++t) {
            advance(1);
            // 30 ms is shorter than both the 50 ms step and the 250 ms fire period, so a key-down
            // that restarted a timer would keep it from ever firing and the list of moments would
            // come back empty.
            if (t % 30 == 0)
                down(key);
            if (watched() != last) {
                moments.push_back(backend.now() - start);
                last = watched();
            }
        }
        return moments;
    }

    static void expectShot(int slot, std::int32_t speed, int frame, std::int32_t damage)
    {
        SCOPED_TRACE(slot);
        // The place is worked out from where the ship is now, so this holds only while the ship
        // has not moved since the shot.
        EXPECT_EQ(Shots[slot].X, Player.X + 75);
        EXPECT_EQ(Shots[slot].Y, Player.Y + 35);
        EXPECT_EQ(Shots[slot].SpeedX, speed);
        EXPECT_EQ(Shots[slot].Frame, frame);
        EXPECT_EQ(Shots[slot].Damage, damage);
        EXPECT_EQ(Shots[slot].Active, 1);
    }
};

TEST_F(HeldKeys, FireKeyGivesOneLaserAtOnceThenOneEvery250ms)
{
    down(KeySpace);
    EXPECT_EQ(ShotCursor, 2);
    expectShot(1, 40, 0, 50);
    EXPECT_TRUE(Form1->ShootTimer.enabled());

    // The auto-repeat key-downs neither fire nor restart the timer's period.
    EXPECT_EQ(changesWhileHeld(KeySpace, 1000, [] { return ShotCursor; }), (std::vector<std::int64_t> { 250, 500, 750, 1000 }));
    // The cursor names the next free slot: one shot at once and four repeats take it from 1 to 6.
    EXPECT_EQ(ShotCursor, 6);
    for (int slot = 2; slot <= 5; ++slot)
        expectShot(slot, 40, 0, 50);

    up(KeySpace);
    EXPECT_FALSE(Form1->ShootTimer.enabled());
    advance(1000);
    EXPECT_EQ(ShotCursor, 6);
}

TEST_F(HeldKeys, TorpedoKeyGivesOneTorpedoThenRepeatLasers)
{
    down(KeyAlt);
    EXPECT_EQ(Player.Torpedoes, 5);
    expectShot(1, 20, 2, 150);

    // The torpedo key starts the same repeat timer as the fire key, but the timer places lasers,
    // so the stock stays at 5 however long the key is held.
    EXPECT_EQ(changesWhileHeld(KeyAlt, 500, [] { return ShotCursor; }), (std::vector<std::int64_t> { 250, 500 }));
    expectShot(2, 40, 0, 50);
    expectShot(3, 40, 0, 50);
    EXPECT_EQ(Player.Torpedoes, 5);
    up(KeyAlt);

    // Each further torpedo takes a new press.
    press(KeyAlt);
    EXPECT_EQ(Player.Torpedoes, 4);
    expectShot(4, 20, 2, 150);
}

TEST_F(HeldKeys, TheTorpedoKeyDuringRepeatFirePlacesNoTorpedoAndItsReleaseStopsTheFire)
{
    down(KeySpace);
    down(KeyAlt);
    EXPECT_EQ(ShotCursor, 2);
    EXPECT_EQ(Player.Torpedoes, 6);
    // The fire key is still down here: either key's release stops the one timer they share.
    up(KeyAlt);
    EXPECT_FALSE(Form1->ShootTimer.enabled());
    advance(1000);
    EXPECT_EQ(ShotCursor, 2);
}

TEST_F(HeldKeys, TheFirstStepComes50msAfterAnArrowGoesDownAndHoldingKeepsTheRhythm)
{
    down(KeyRight);
    EXPECT_EQ(Player.X, 30);
    EXPECT_TRUE(Form1->MoveTimer.enabled());
    EXPECT_EQ(changesWhileHeld(KeyRight, 200, [] { return Player.X; }), (std::vector<std::int64_t> { 50, 100, 150, 200 }));
    // Four steps of 10 from 30.
    EXPECT_EQ(Player.X, 70);
    EXPECT_EQ(Player.Y, 200);
}

TEST_F(HeldKeys, TheLastArrowDownWins)
{
    down(KeyRight);
    advance(Tick);
    down(KeyLeft);
    EXPECT_EQ(Player.SpeedX, -10);
    // The step right has taken the ship to 40, and this one brings it back to 30.
    advance(Tick);
    EXPECT_EQ(Player.X, 30);
    down(KeyDown);
    down(KeyUp);
    EXPECT_EQ(Player.SpeedY, -10);
}

TEST_F(HeldKeys, TwoArrowsOnDifferentAxesMoveDiagonally)
{
    down(KeyRight);
    down(KeyDown);
    advance(3 * Tick);
    EXPECT_EQ(Player.X, 60);
    EXPECT_EQ(Player.Y, 230);
}

TEST_F(HeldKeys, ReleasingAnyArrowStopsBothAxes)
{
    // Left and up are released without having been pressed, to show that the release of an arrow
    // that was not held stops the ship as well.
    for (std::uint16_t released : { KeyLeft, KeyUp, KeyRight, KeyDown }) {
        SCOPED_TRACE(released);
        down(KeyRight);
        down(KeyDown);
        advance(Tick);
        // Read afresh in each round, because the ship goes on from where the last round left it.
        const std::int32_t x = Player.X;
        const std::int32_t y = Player.Y;
        up(released);
        EXPECT_FALSE(Form1->MoveTimer.enabled());
        EXPECT_EQ(Player.SpeedX, 0);
        EXPECT_EQ(Player.SpeedY, 0);
        // The other arrow is still down, yet nothing moves until the next key-down.
        advance(10 * Tick);
        EXPECT_EQ(Player.X, x);
        EXPECT_EQ(Player.Y, y);
    }
}

TEST_F(HeldKeys, EnterEscapeAndPauseActOnlyOnRelease)
{
    writeProgress("junk");
    const WorldSnapshot before = snapshot();
    for (std::uint16_t key : { KeyEnter, KeyEscape, KeyP }) {
        down(key);
        // This is the paused state, with only FTimer running. A key that acted on its way down
        // would show here: P would resume play, and Escape would hide the window.
        EXPECT_EQ(timers(), (TimerStates { false, false, true, false })) << key;
        EXPECT_TRUE(Form1->visible()) << key;
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(progress(), "junk");
}

TEST_F(HeldKeys, TheShiftStateIsIgnored)
{
    Form1->keyDown(KeySpace, ShiftDown | CtrlDown);
    EXPECT_EQ(ShotCursor, 2);
    Form1->keyUp(KeySpace, ShiftDown);
    EXPECT_FALSE(Form1->ShootTimer.enabled());
    // The fixture left the game paused, so this release resumes it although Alt is reported as
    // held.
    Form1->keyUp(KeyP, AltDown);
    EXPECT_TRUE(Form1->SpaceTimer.enabled());
}

TEST_F(HeldKeys, OtherKeysDoNothing)
{
    const WorldSnapshot before = snapshot();
    for (std::uint16_t key : { 65, 81, 48, 79, 33, 16, 17 })
        press(key);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(timers(), (TimerStates { false, false, true, false }));
}

} // namespace
