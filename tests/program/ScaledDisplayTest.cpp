#include "GameProgram.h"

#include "game/World.h"

using namespace platform;

namespace {

// The title's 1024 x 768 picture fit to a 1920 x 1080 screen: 1440 x 1080 from
// column 240, 1.40625 screen pixels per picture pixel.
class FitTitle : public GameProgram {
protected:
    FitTitle()
        : GameProgram({ 1920, 1080 }, Scaling::Fit)
    {
        writeLevel(1, levels::calm);
        writeProgress("1\r\n10\r\n");
    }
};

TEST_F(FitTitle, AClickOnTheScaledStartPictureStartsTheGame)
{
    // The start picture's middle (233, 487) is on screen at (567.6, 684.8).
    backend.click(*Form2, 568, 685);
    EXPECT_TRUE(Form1->visible());
    EXPECT_FALSE(Form2->visible());
}

TEST_F(FitTitle, ClicksOnTheBandsOrWhereThePicturesLieUnscaledDoNothing)
{
    // The start picture's unscaled place is on the left band now; the exit
    // picture's scaled place is below the start picture's.
    for (const Point p : { Point { 233, 487 }, Point { 100, 900 }, Point { 1700, 300 }, Point { 239, 685 } }) {
        backend.click(*Form2, p.x, p.y);
        EXPECT_TRUE(Form2->visible()) << p.x << "," << p.y;
        EXPECT_FALSE(Form1->visible()) << p.x << "," << p.y;
        EXPECT_FALSE(backend.quitRequested()) << p.x << "," << p.y;
    }
}

TEST_F(FitTitle, AClickOnTheScaledExitPictureEndsTheProgram)
{
    // The exit picture's middle (225, 647) is on screen at (556.4, 909.8).
    backend.click(*Form2, 556, 910);
    EXPECT_TRUE(backend.quitRequested());
}

TEST_F(FitTitle, TheGameDrawsItsWholeFrameWhateverTheScreen)
{
    EXPECT_EQ(Form1->surface().width(), BackBufferWidth);
    EXPECT_EQ(Form1->surface().height(), BackBufferHeight);
    EXPECT_EQ(Form2->surface().width(), 1024);
    EXPECT_EQ(Form2->surface().height(), 768);
}

// On a screen smaller than the frame, the frame is kept whole: the surface is
// the frame, not the screen, so nothing of it is cut off before scaling.
class FitOnASmallScreen : public GameProgram {
protected:
    FitOnASmallScreen()
        : GameProgram({ 1024, 768 }, Scaling::Fit)
    {
    }
};

TEST_F(FitOnASmallScreen, TheGameWindowHoldsTheWholeFrameWithTheHealthBar)
{
    writeLevel(1, levels::calm);
    writeProgress("1\r\n10\r\n");
    // The title fills this screen exactly: its start picture is where it always was.
    backend.click(*Form2, 72 + 161, 416 + 71);
    ASSERT_TRUE(Form1->visible());
    advance(Tick);
    ASSERT_EQ(Form1->surface().height(), BackBufferHeight);
    // The health bar's outline at its bottom-left corner and its fill inside.
    EXPECT_EQ(Form1->surface().pixel(24, 767), clBlack);
    EXPECT_EQ(Form1->surface().pixel(500, 760), rgb(Player.BarRed, Player.BarGreen, Player.BarBlue));
    // The torpedo gauge's first cell, inside its outline.
    EXPECT_EQ(Form1->surface().pixel(275 + 37, 715), rgb(0, 0, 255));
}

// An integer scale of 2 on 3840 x 2160: the title from (896, 312).
class IntegerTitle : public GameProgram {
protected:
    IntegerTitle()
        : GameProgram({ 3840, 2160 }, Scaling::Integer)
    {
        writeLevel(1, levels::calm);
        writeProgress("1\r\n10\r\n");
    }
};

TEST_F(IntegerTitle, AClickMapsThroughTheWholeNumberScale)
{
    // Just outside the start picture's scaled top-left corner (1040, 1144), then on it.
    backend.click(*Form2, 1039, 1144);
    EXPECT_FALSE(Form1->visible());
    backend.click(*Form2, 1040, 1144);
    EXPECT_TRUE(Form1->visible());
}

} // namespace
