/*
 * Checks the program before a game is begun, how the title answers clicks and keys, and the ways
 * the program ends. Each test acts through the fixture's helpers, then reads the two forms, the
 * game's globals and what the backend saw. The first tests only look at the state after start-up.
 * The later ones put a progress file and a level in place before they click or press, since a game
 * needs both.
 */
#include "GameProgram.h"
#include "PixelCheck.h"

#include "platform/component/Keys.h"

#include <array>

using namespace platform;

namespace {

using StartUp = GameProgram;

TEST_F(StartUp, OnlyTheTitleIsUpAndTheGameWindowWaitsWithNoWorld)
{
    EXPECT_EQ(application.mainForm(), Form2);
    EXPECT_TRUE(Form2->visible());
    EXPECT_TRUE(backend.onScreen(*Form2));
    EXPECT_FALSE(Form1->visible());
    EXPECT_FALSE(backend.onScreen(*Form1));
    EXPECT_EQ(timers(), (TimerStates { false, false, false, false }));
    EXPECT_EQ(BackBuffer, nullptr);
    EXPECT_EQ(EnemyCount, 0);
    EXPECT_TRUE(backend.boxes().empty());

    // Time passing changes nothing while no timer is on.
    advance(5000);
    // The 5000 just passed covers a hundred of SpaceTimer's intervals of 50, so a timer wrongly
    // left on would have had many chances to run.
    EXPECT_EQ(Player.Frame, 0);
    EXPECT_EQ(BackBuffer, nullptr);
}

TEST_F(StartUp, TheGameWindowIsFramelessFullScreenWithACrossHairOnButtonFace)
{
    EXPECT_EQ(Form1->caption, "Form1");
    EXPECT_EQ(Form1->borderStyle, BorderStyle::None);
    EXPECT_TRUE(Form1->maximized);
    EXPECT_EQ(Form1->cursor, CursorShape::Cross);
    EXPECT_EQ(Form1->color, clBtnFace);
    EXPECT_EQ(Form1->fontHeight, 11);
    EXPECT_TRUE(Form1->controls().empty());

    EXPECT_EQ(Form1->SpaceTimer.interval(), 50);
    EXPECT_EQ(Form1->MoveTimer.interval(), 50);
    EXPECT_EQ(Form1->FTimer.interval(), 250);
    EXPECT_EQ(Form1->ShootTimer.interval(), 250);
}

TEST_F(StartUp, TheGameWindowHoldsItsSixSpriteSheets)
{
    // The list is held by reference, so the table reads the form's own lists.
    struct Sheet {
        const ImageList& list;
        int frames;
        int width;
        int height;
    };
    const Sheet sheets[] = {
        { Form1->ImageList1, 1, 100, 100 },
        { Form1->VantorList, 3, 100, 100 },
        { Form1->ShootList, 3, 60, 30 },
        { Form1->TIEList, 8, 75, 75 },
        { Form1->BamList, 3, 100, 100 },
        { Form1->MessageList, 3, 200, 120 },
    };
    for (const Sheet& sheet : sheets) {
        EXPECT_EQ(sheet.list.count(), sheet.frames);
        EXPECT_EQ(sheet.list.width(), sheet.width);
        EXPECT_EQ(sheet.list.height(), sheet.height);
    }
}

TEST_F(StartUp, TheTitleIsBlackWithItsThreePicturesUnscaledAtTheirPlaces)
{
    EXPECT_EQ(Form2->caption, "Form2");
    EXPECT_EQ(Form2->borderStyle, BorderStyle::None);
    EXPECT_TRUE(Form2->maximized);
    EXPECT_EQ(Form2->color, clBlack);

    const PictureBox* pictures[] = { Form2->Image1, Form2->Image2, Form2->Image3 };
    const Rect places[] = { { 0, 0, 1024, 768 }, { 72, 416, 394, 559 }, { 64, 576, 386, 719 } };
    // This must stop the test on failure, because the loop below indexes the controls up to 2.
    ASSERT_EQ(Form2->controls().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(pictures[i], nullptr);
        EXPECT_EQ(Form2->controls()[i].get(), pictures[i]) << "Image" << i + 1 << " is not in its place in the order";
        const Rect& b = pictures[i]->bounds();
        EXPECT_EQ((std::array { b.left, b.top, b.right, b.bottom }), (std::array { places[i].left, places[i].top, places[i].right, places[i].bottom }));
        // Unscaled means the picture is exactly as large as its box: Image2 spans 394 - 72 = 322
        // by 559 - 416 = 143.
        EXPECT_EQ(pictures[i]->picture().width(), b.right - b.left);
        EXPECT_EQ(pictures[i]->picture().height(), b.bottom - b.top);
    }

    // The later pictures lie on top; beyond the background the form is black.
    EXPECT_TRUE(pixelsMatch(Form2->surface(), [&](int x, int y) {
        // Searching from the last picture back finds the topmost one first. The point (100, 500)
        // misses Image3, which begins at y 576, and falls in Image2, so its pixel (28, 84) is
        // expected there and not the background's.
        for (int i = 2; i >= 0; --i) {
            const Rect& b = pictures[i]->bounds();
            // The right and bottom edges lie outside the box, so the background's last column is
            // 1023.
            if (x >= b.left && x < b.right && y >= b.top && y < b.bottom)
                return pictures[i]->picture().pixel(x - b.left, y - b.top);
        }
        return clBlack;
    }));
}

TEST_F(StartUp, TheBackgroundAndTheKeysDoNothingOnTheTitle)
{
    writeProgress("1\r\n10");
    writeLevel(1, levels::calm);
    // The first click hits only the background picture; the second lies beyond its 1024 by 768, on
    // the bare form.
    backend.click(*Form2, 700, 100);
    backend.click(*Form2, 1200, 850);
    for (std::uint16_t key : { KeyEnter, KeyEscape, KeySpace, KeyP, KeyLeft }) {
        Form2->keyDown(key, 0);
        Form2->keyUp(key, 0);
    }
    EXPECT_TRUE(Form2->visible());
    EXPECT_FALSE(Form1->visible());
    EXPECT_EQ(Level, 0);
    EXPECT_TRUE(backend.boxes().empty());
}

TEST_F(StartUp, TheExitPictureEndsTheProgramWithStatusZeroAndWritesNothing)
{
    writeProgress("7\r\n10");
    clickExit();
    EXPECT_TRUE(backend.quitRequested());
    EXPECT_EQ(backend.exitStatus(), 0);
    EXPECT_TRUE(application.terminated());
    EXPECT_FALSE(Form2->visible());
    EXPECT_FALSE(Form1->visible());
    EXPECT_EQ(progress(), "7\r\n10");
    EXPECT_TRUE(backend.boxes().empty());
}

TEST_F(StartUp, TheExitPictureEndsTheProgramWhileAGameRunsBehindTheTitle)
{
    writeLevel(1, levels::calm);
    startAt("1\r\n10");
    press(KeyEscape);
    // Both conditions must hold before the click: the title is back while the game's timer still
    // runs. Otherwise this would only repeat the exit from an idle title.
    ASSERT_TRUE(Form2->visible());
    ASSERT_TRUE(Form1->SpaceTimer.enabled());

    clickExit();
    EXPECT_TRUE(backend.quitRequested());
    EXPECT_EQ(backend.exitStatus(), 0);
    EXPECT_EQ(progress(), "1\r\n10");
}

TEST_F(StartUp, ClosingTheGameWindowClosesTheTitleAndSoEndsTheProgram)
{
    // The title is the main form, so the program ends through its closing, not directly through
    // the game window's.
    Form1->close();
    EXPECT_TRUE(backend.quitRequested());
    EXPECT_EQ(backend.exitStatus(), 0);
    EXPECT_FALSE(Form2->visible());
}

} // namespace
