/*
 * Checks what a form does with its held keys when the keyboard goes elsewhere. The tests press
 * keys straight on the form, then let the headless backend activate another program or open a
 * message box, and compare the order of what the form's handlers logged. Held keys are released
 * first and the loss is reported after them, once per loss.
 */
#include "HeadlessApp.h"

#include "platform/component/Application.h"
#include "platform/component/Error.h"
#include "platform/component/Form.h"
#include "platform/component/Keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// A shown form that logs its releases and its losses of the keyboard.
class FormKeyboard : public HeadlessApp {
protected:
    void SetUp() override
    {
        application.createForm(form);
        form->onKeyUp = [this](std::uint16_t key, ShiftState shift) {
            log.push_back("up " + std::to_string(key) + " shift " + std::to_string(shift));
        };
        form->onKeyboardLost = [this](KeyboardLoss where) {
            log.push_back(where == KeyboardLoss::OwnBox ? "lost to a box" : "lost to another program");
        };
        form->show();
    }

    Form* form = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(FormKeyboard, AnotherProgramTakingTheKeyboardReleasesEachHeldKeyOnceThenTellsTheForm)
{
    form->keyDown(KeyDown, ShiftDown);
    form->keyDown(KeySpace, 0);
    form->keyDown(KeyLeft, 0);
    form->keyUp(KeyLeft, 0);
    // An auto-repeat of a held key, now with Ctrl.
    form->keyDown(KeySpace, CtrlDown);
    // Drops the entry left by the ordinary release of KeyLeft, so that only what the loss causes
    // is compared.
    log.clear();

    backend.activateOtherProgram();
    // Releases come in key code order, not press order: 32 precedes 40 although 40 went down
    // first. Each carries the shift state of that key's latest keyDown, so the repeat with Ctrl
    // turns 0 into 4 while 40 keeps its 1. KeyLeft (37) is already up and is absent.
    EXPECT_EQ(log, (Log { "up 32 shift 4", "up 40 shift 1", "lost to another program" }));
    EXPECT_TRUE(form->keysHeld().empty());
    EXPECT_EQ(backend.keyboardForm(), nullptr);

    // The keyboard is elsewhere already: nothing more to lose.
    log.clear();
    backend.activateOtherProgram();
    EXPECT_EQ(log, Log {});

    backend.activate(*form);
    form->keyDown(KeyUp, 0);
    backend.activateOtherProgram();
    EXPECT_EQ(log, (Log { "up 38 shift 0", "lost to another program" }));
}

TEST_F(FormKeyboard, ABoxTakesTheKeyboardWhileOpenThenGivesItBack)
{
    form->keyDown(KeyUp, 0);
    Log insideTheBox;
    backend.whileBoxOpen = [&](const HeadlessBackend::Box&) {
        // Copied while the box is still open, so the release and the loss must both have happened
        // before the box runs, not after it closes.
        insideTheBox = log;
        // Switching programs while the box is up takes nothing more from the form.
        backend.activateOtherProgram();
        insideTheBox.push_back(backend.keyboardForm() ? "form has the keyboard" : "box has the keyboard");
    };
    ShowMessage("text");
    EXPECT_EQ(insideTheBox, (Log { "up 38 shift 0", "lost to a box", "box has the keyboard" }));
    EXPECT_EQ(backend.keyboardForm(), form);

    log.clear();
    backend.activateOtherProgram();
    EXPECT_EQ(log, Log { "lost to another program" });
}

TEST_F(FormKeyboard, AFormTheProgramHidesKeepsItsKeysUntilItLosesTheKeyboardOnceShownAgain)
{
    form->keyDown(KeySpace, 0);
    form->hide();
    backend.activateOtherProgram();
    EXPECT_EQ(log, Log {});
    EXPECT_EQ(form->keysHeld().size(), 1u);

    // The key stays in the held set across hide and show, which is why 32 is released below
    // without a new keyDown.
    form->show();
    backend.activateOtherProgram();
    EXPECT_EQ(log, (Log { "up 32 shift 0", "lost to another program" }));
}

TEST_F(FormKeyboard, AnErrorInOneReleaseEndsOnlyThatRelease)
{
    form->onKeyUp = [this](std::uint16_t key, ShiftState) {
        log.push_back("up " + std::to_string(key));
        if (key == KeyLeft)
            throw Error("broken");
    };
    form->keyDown(KeyLeft, 0);
    form->keyDown(KeyRight, 0);

    backend.activateOtherProgram();
    // The throw for 37 stops neither the release of 39 nor the loss notice; the error itself
    // surfaces as a single error box.
    EXPECT_EQ(log, (Log { "up 37", "up 39", "lost to another program" }));
    ASSERT_EQ(backend.boxes().size(), 1u);
    EXPECT_EQ(backend.boxes()[0].kind, BoxKind::Error);
}

} // namespace
