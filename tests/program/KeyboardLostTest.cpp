/*
 * Checks what happens when the game loses the keyboard, to another program or to its own message
 * box: held keys count as released, and play pauses only if PauseWhenInactive is set and another
 * program took over. Unlike a paused fixture, this one leaves the level running, so SpaceTimer
 * shows whether play goes on.
 */
#include "GameProgram.h"

#include "platform/component/Keys.h"

#include <sys/stat.h>

using namespace platform;

namespace {

class KeyboardLost : public GameProgram {
protected:
    KeyboardLost()
    {
        writeLevel(1, levels::calm);
        startAt("1\r\n10");
    }
};

TEST_F(KeyboardLost, AHeldArrowIsLetGoAndTheShipStopsWhilePlayGoesOn)
{
    down(KeyDown);
    advance(2 * Tick);
    ASSERT_EQ(Player.Y, 220);

    backend.activateOtherProgram();
    // A full second, in which a key still taken as held would move the ship 20 more steps.
    advance(20 * Tick);
    EXPECT_EQ(Player.Y, 220);
    EXPECT_EQ(Player.SpeedY, 0);
    EXPECT_FALSE(Form1->MoveTimer.enabled());
    EXPECT_TRUE(Form1->SpaceTimer.enabled());
}

TEST_F(KeyboardLost, AHeldFireOrTorpedoKeyStopsTheRepeatFire)
{
    for (std::uint16_t key : { KeySpace, KeyAlt }) {
        SCOPED_TRACE(key);
        // The first round ends with another program active, so the game window must be made active
        // again before the second.
        backend.activate(*Form1);
        down(key);
        advance(FireRepeat);
        const int cursor = ShotCursor;

        backend.activateOtherProgram();
        advance(4 * FireRepeat);
        EXPECT_EQ(ShotCursor, cursor);
        EXPECT_FALSE(Form1->ShootTimer.enabled());
    }
}

TEST_F(KeyboardLost, PlayPausesOnlyWhenChosenAndOnlyThePauseKeyResumesIt)
{
    backend.activateOtherProgram();
    EXPECT_TRUE(Form1->SpaceTimer.enabled());

    Form1->PauseWhenInactive = true;
    backend.activate(*Form1);
    const std::int32_t scroll = ScrollX;
    backend.activateOtherProgram();
    EXPECT_FALSE(Form1->SpaceTimer.enabled());

    backend.activate(*Form1);
    // Coming back does not resume play: the scroll stays put for 20 ticks until P is pressed.
    advance(20 * Tick);
    EXPECT_EQ(ScrollX, scroll);
    press(KeyP);
    EXPECT_TRUE(Form1->SpaceTimer.enabled());
}

TEST_F(KeyboardLost, APauseIsKeptNotToggled)
{
    Form1->PauseWhenInactive = true;
    press(KeyP);
    backend.activateOtherProgram();
    EXPECT_FALSE(Form1->SpaceTimer.enabled());
}

// A progress file whose level lies past its count: Enter saves at once while
// play runs, and a failed save puts the error box over the running game.
TEST_F(KeyboardLost, TheProgramsOwnBoxLetsGoOfTheKeysButNeverPauses)
{
    writeLevel(2, levels::calm);
    press(KeyEscape);
    startAt("2\r\n1");
    ASSERT_TRUE(Form1->SpaceTimer.enabled());
    Form1->PauseWhenInactive = true;
    // The save fails because the file is read-only, which does not hold for a user with root's
    // rights.
    ASSERT_EQ(::chmod("User/Userdata.usd", 0444), 0);

    down(KeyDown);
    std::int32_t yInsideTheBox = 0;
    std::int32_t scrollInsideTheBox = 0;
    const std::int32_t scrollBefore = ScrollX;
    // Runs while the box is open, inside the press of Enter below. Four ticks would take the ship
    // from 200 to 240 if the down key still counted.
    backend.whileBoxOpen = [&](const HeadlessBackend::Box&) {
        advance(4 * Tick);
        yInsideTheBox = Player.Y;
        scrollInsideTheBox = ScrollX;
    };
    press(KeyEnter);
    ::chmod("User/Userdata.usd", 0644);

    ASSERT_EQ(backend.boxes().size(), 1u);
    EXPECT_EQ(backend.boxes()[0].kind, BoxKind::Error);
    EXPECT_EQ(yInsideTheBox, 200);
    EXPECT_NE(scrollInsideTheBox, scrollBefore);
    EXPECT_TRUE(Form1->SpaceTimer.enabled());
    EXPECT_TRUE(Form1->visible());
}

} // namespace
