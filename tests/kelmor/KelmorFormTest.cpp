/*
 * Checks the repair utility's window: its design, its one button in two languages, and that
 * closing it ends the program. KelmorApp has already created the form and run the application when
 * a test body begins.
 */
#include "KelmorApp.h"
#include "LanguageChoice.h"

#include "platform/component/Controls.h"
#include "platform/component/Form.h"
#include "platform/drawing/Color.h"

#include <gtest/gtest.h>

namespace {

using KelmorForm = KelmorApp;

TEST_F(KelmorForm, IsTheMainWindowAsDesignedAndOnScreen)
{
    const Kelmor::TForm1& form = *Kelmor::Form1;
    EXPECT_EQ(application.mainForm(), &form);
    EXPECT_EQ(form.caption, "Kelmor");
    EXPECT_EQ(form.borderStyle, platform::BorderStyle::Sizeable);
    EXPECT_FALSE(form.maximized);
    // Written as position plus size: left 204 and width 696 give a right edge of 900, top 230 and
    // height 480 a bottom edge of 710.
    EXPECT_EQ(form.outerBounds, (platform::Rect { 204, 230, 204 + 696, 230 + 480 }));
    EXPECT_EQ(form.color, platform::clBtnFace);
    EXPECT_EQ(form.fontHeight, 11);
    expectStillRunning();
    EXPECT_TRUE(backend.boxes().empty());
}

TEST_F(KelmorForm, HoldsOneButtonWithTheRepairCaption)
{
    const Kelmor::TForm1& form = *Kelmor::Form1;
    ASSERT_EQ(form.controls().size(), 1u);
    // Compares addresses: the form's one control must be the very object that Button1 points to.
    ASSERT_EQ(form.controls()[0].get(), form.Button1);

    const platform::PushButton& button = *form.Button1;
    EXPECT_EQ(button.bounds(), (platform::Rect { 136, 168, 136 + 473, 168 + 25 }));
    EXPECT_EQ(button.caption(), "Исправить файл Userdata.usd (Это приведёт к сбросу игры на первый уровень)");
    EXPECT_EQ(button.tabOrder(), 0);
}

// Started with English chosen: the window keeps its name, the button speaks English.
class KelmorInEnglish : public KelmorApp {
    // Members are constructed before SetUp() runs, so English is already chosen when the form is
    // created.
    LanguageChoice english { texts::Language::English };
};

TEST_F(KelmorInEnglish, KeepsItsCaptionWithAnEnglishButton)
{
    EXPECT_EQ(Kelmor::Form1->caption, "Kelmor");
    EXPECT_EQ(Kelmor::Form1->Button1->caption(), "Repair the file Userdata.usd (this resets the game to the first level)");
}

TEST_F(KelmorForm, ClosingTheWindowEndsTheProgram)
{
    Kelmor::Form1->close();
    EXPECT_TRUE(backend.quitRequested());
    EXPECT_EQ(backend.exitStatus(), 0);
    // The form is gone from the screen, but the object is still there to be asked.
    EXPECT_FALSE(backend.onScreen(*Kelmor::Form1));
}

} // namespace
