/*
 * Checks the life of a form on the 64 x 48 headless screen: showing, painting, drawing, input and
 * closing. Two forms are created per test, the first of which becomes the application's main form,
 * so closing it ends the program while closing the other only hides that one. The tests drive a
 * form directly or through backend clicks, then compare handler calls, surface pixels and the
 * backend's record of what it was told.
 */
#include "HeadlessApp.h"
#include "PixelCheck.h"

#include "platform/component/Application.h"
#include "platform/component/Error.h"
#include "platform/component/Form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

class FormBehaviour : public HeadlessApp {
protected:
    void SetUp() override
    {
        // The order matters: the form created first is the one application.mainForm() returns.
        application.createForm(mainForm);
        application.createForm(other);
    }

    Form* mainForm = nullptr;
    Form* other = nullptr;
};

// Makes a bitmap of one colour; the caller owns it and hands it on to a picture box.
std::unique_ptr<Bitmap> solid(int width, int height, Pixel color)
{
    auto bitmap = std::make_unique<Bitmap>(width, height);
    bitmap->canvas().fillRect({ 0, 0, width, height }, color);
    return bitmap;
}

TEST_F(FormBehaviour, TheSurfaceHasTheScreensSizeAndStartsWhite)
{
    EXPECT_EQ(other->surface().width(), 64);
    EXPECT_EQ(other->surface().height(), 48);
    EXPECT_TRUE(pixelsMatch(other->surface(), [](int, int) { return clWhite; }));
    EXPECT_EQ(application.mainForm(), mainForm);
}

TEST_F(FormBehaviour, OnShowRunsOnlyWhenAHiddenFormIsShownAndBeforeItIsOnScreen)
{
    std::vector<std::string> seen;
    other->onShow = [&] {
        // Records both states at the moment the handler runs: visible() is already true, but the
        // backend has not yet put the form on screen.
        seen.push_back(std::string(other->visible() ? "visible" : "hidden") + (backend.onScreen(*other) ? " on screen" : " off screen"));
    };
    other->show();
    other->show();
    EXPECT_TRUE(backend.onScreen(*other));
    other->hide();
    other->hide();
    EXPECT_FALSE(backend.onScreen(*other));
    EXPECT_FALSE(other->visible());
    // Shows the hidden form just as show() does, so onShow runs a second time.
    other->setVisible(true);

    EXPECT_EQ(seen, (std::vector<std::string> { "visible off screen", "visible off screen" }));
    // The repeated show() and hide() calls change nothing and do not reach the backend.
    EXPECT_EQ(backend.log, (std::vector<std::string> { "shown", "hidden", "shown" }));
}

TEST_F(FormBehaviour, ShowingPaintsTheColourAndThePictures)
{
    other->color = rgb(1, 2, 3);
    other->add<PictureBox>(Rect { 4, 4, 12, 10 }, solid(8, 6, rgb(200, 0, 0)));
    // A 2 x 2 picture stretched over 4 x 4, lying partly over the first one.
    auto checker = std::make_unique<Bitmap>(2, 2);
    // Only the diagonal is set; the other two pixels keep the white a new bitmap starts with.
    checker->setPixel(0, 0, clBlack);
    checker->setPixel(1, 1, clBlack);
    other->add<PictureBox>(Rect { 10, 8, 14, 12 }, std::move(checker));
    // What onShow draws is covered by the colour, as on a freshly exposed window.
    other->onShow = [&] { other->canvas().fillRect({ 0, 0, 64, 48 }, rgb(9, 9, 9)); };

    other->show();
    // The areas are tested from the top down, because the picture added later lies over the
    // earlier one. Each checker pixel covers 2 x 2 on the form: (11, 9) gives 0 == 0 and is black,
    // (12, 9) gives 1 against 0 and is white.
    EXPECT_TRUE(pixelsMatch(other->surface(), [](int x, int y) {
        if (x >= 10 && x < 14 && y >= 8 && y < 12)
            return ((x - 10) / 2 == (y - 8) / 2) ? clBlack : clWhite;
        if (x >= 4 && x < 12 && y >= 4 && y < 10)
            return rgb(200, 0, 0);
        return rgb(1, 2, 3);
    }));

    // Each new showing paints afresh over what was drawn meanwhile.
    other->canvas().fillRect({ 0, 0, 64, 48 }, clWhite);
    other->hide();
    other->color = clBlack;
    other->show();
    EXPECT_EQ(other->surface().pixel(0, 0), clBlack);
    // (5, 5) lies in the red picture but outside the checker, so it shows that the pictures are
    // repainted along with the colour.
    EXPECT_EQ(other->surface().pixel(5, 5), rgb(200, 0, 0));
}

TEST_F(FormBehaviour, AnErrorInOnShowStillShowsTheForm)
{
    bool drewAfterError = false;
    other->color = rgb(5, 6, 7);
    other->onShow = [&] {
        throw Error("Invalid filename", 3);
        drewAfterError = true;
    };
    other->show();
    EXPECT_FALSE(drewAfterError);
    ASSERT_EQ(backend.boxes().size(), 1u);
    // The box shows the error's text with a full stop added.
    EXPECT_EQ(backend.boxes()[0].text, "Invalid filename.");
    EXPECT_TRUE(other->visible());
    EXPECT_TRUE(backend.onScreen(*other));
    // The bottom right pixel has the form's colour, so the painting that follows onShow is done in
    // spite of the error.
    EXPECT_EQ(other->surface().pixel(63, 47), rgb(5, 6, 7));
}

TEST_F(FormBehaviour, ClosingTheMainFormEndsTheProgram)
{
    std::vector<std::string> closed;
    mainForm->onClose = [&] { closed.push_back("main"); };
    other->onClose = [&] { closed.push_back("other"); };
    mainForm->show();
    other->show();

    // Closing a form that is not the main one takes it off the screen and leaves the program
    // running.
    other->close();
    EXPECT_FALSE(other->visible());
    EXPECT_FALSE(backend.onScreen(*other));
    EXPECT_FALSE(application.terminated());
    EXPECT_FALSE(backend.quitRequested());

    // A hidden form runs its close handler too.
    other->close();
    mainForm->close();
    EXPECT_EQ(closed, (std::vector<std::string> { "other", "other", "main" }));
    EXPECT_TRUE(application.terminated());
    EXPECT_TRUE(backend.quitRequested());
    EXPECT_EQ(backend.exitStatus(), 0);
    EXPECT_FALSE(backend.onScreen(*mainForm));
}

TEST_F(FormBehaviour, ClosingTheMainFormFromAnotherFormsCloseHandler)
{
    // The game window's close handler closes the title window, the main one.
    other->onClose = [&] { mainForm->close(); };
    // Neither form has been shown, and the main form closes while the other's close is still under
    // way; the program must end all the same.
    other->close();
    EXPECT_TRUE(application.terminated());
}

TEST_F(FormBehaviour, TheCanvasReportsChangesOnlyWhileTheFormIsVisible)
{
    other->canvas().fillRect({ 0, 0, 5, 5 }, clBlack);
    EXPECT_TRUE(backend.changedAreas.empty());
    other->show();
    EXPECT_TRUE(backend.changedAreas.empty()) << "the painting on show is put on screen as a whole";
    // Reaches past the left and bottom edges; the area reported is clipped to the surface, so {
    // -5, 40, 10, 100 } becomes { 0, 40, 10, 48 }.
    other->canvas().fillRect({ -5, 40, 10, 100 }, clBlack);
    other->hide();
    other->canvas().fillRect({ 0, 0, 5, 5 }, clBlack);
    EXPECT_EQ(backend.changedAreas, (std::vector<Rect> { { 0, 40, 10, 48 } }));
}

TEST_F(FormBehaviour, KeysReachTheirHandlers)
{
    std::vector<std::string> keys;
    other->onKeyDown = [&](std::uint16_t key, ShiftState shift) { keys.push_back("down " + std::to_string(key) + "/" + std::to_string(shift)); };
    other->onKeyUp = [&](std::uint16_t key, ShiftState shift) { keys.push_back("up " + std::to_string(key) + "/" + std::to_string(shift)); };
    other->keyDown(KeyLeft, ShiftDown);
    other->keyUp(KeyP, 0);
    mainForm->keyDown(KeyEnter, 0); // no handler: nothing happens
    EXPECT_EQ(keys, (std::vector<std::string> { "down 37/1", "up 80/0" }));
}

TEST_F(FormBehaviour, AClickGoesToTheTopmostControlUnderIt)
{
    std::vector<std::string> clicks;
    // Controls added later lie on top. The button overlaps the lower right corner of start, and
    // both lie within background.
    auto& background = other->add<PictureBox>(Rect { 0, 0, 40, 30 }, solid(40, 30, clBlack));
    auto& start = other->add<PictureBox>(Rect { 10, 10, 20, 20 }, solid(10, 10, clWhite));
    auto& button = other->add<PushButton>(Rect { 15, 15, 30, 25 }, "Go", 0);
    background.onClick = [&] { clicks.push_back("background"); };
    start.onClick = [&] { clicks.push_back("start"); };
    button.onClick = [&] { clicks.push_back("button"); };
    EXPECT_EQ(button.caption(), "Go");

    backend.click(*other, 12, 12); // hidden form: nothing
    other->show();
    backend.click(*other, 12, 12);
    backend.click(*other, 15, 15);
    // Right and bottom edges are exclusive: (19, 19) is in both start and the button and goes to
    // the button, while (20, 12) is just past start and above the button, so background gets it.
    // Likewise (30, 24) misses the button, and (40, 5) and (-1, 5) miss all three controls.
    backend.click(*other, 19, 19);
    backend.click(*other, 20, 12);
    backend.click(*other, 29, 24);
    backend.click(*other, 30, 24);
    backend.click(*other, 40, 5);
    backend.click(*other, -1, 5);
    EXPECT_EQ(clicks, (std::vector<std::string> { "start", "button", "button", "background", "button", "background" }));
}

} // namespace
