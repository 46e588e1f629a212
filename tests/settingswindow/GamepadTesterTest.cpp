#include "VirtualPad.h"

#include "platform/qt/GamepadPump.h"
#include "settingswindow/GamepadTester.h"

#include <QApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <memory>

using settingswindow::GamepadTester;

namespace {

constexpr const char* NoPad = "No gamepad connected";

// The widget on the service as the settings window runs it, before any pad.
class GamepadTesterTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        VirtualPad::ignoreRealPads();
        static int argc = 1;
        static char name[] = "settingswindow_gamepad_tests";
        static char* argv[] = { name, nullptr };
        static QApplication application(argc, argv);
    }

    // Lets Qt's loop run until the widget shows `wanted`: the pads' news reach
    // it by the service's own polling. Gives up after a generous while.
    bool pressedBecomes(const QString& wanted)
    {
        const QDeadlineTimer deadline(5000);
        while (tester.pressedText() != wanted && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        return tester.pressedText() == wanted;
    }

    platform::GamepadPump pump { [] { return nullptr; }, {}, "settingswindow_gamepad_tests" };
    GamepadTester tester { pump };
};

TEST_F(GamepadTesterTest, ListsThePadsAsTheyComeAndGo)
{
    EXPECT_EQ(tester.padsText(), NoPad);
    auto first = std::make_unique<VirtualPad>(true, "First pad");
    // A virtual pad announces itself to SDL alone, never to udev: pumped as a hot-plug would.
    pump.pump();
    EXPECT_EQ(tester.padsText(), "First pad");
    VirtualPad second(true, "Second pad");
    pump.pump();
    EXPECT_EQ(tester.padsText(), "First pad\nSecond pad");
    first->unplug();
    pump.pump();
    EXPECT_EQ(tester.padsText(), "Second pad");
    second.unplug();
    pump.pump();
    EXPECT_EQ(tester.padsText(), NoPad);
    EXPECT_EQ(tester.pressedText(), "");
    // Nothing here is a stop on the window's Tab order.
    for (const QWidget* part : tester.findChildren<QWidget*>())
        EXPECT_EQ(part->focusPolicy(), Qt::NoFocus) << part->metaObject()->className();
}

TEST_F(GamepadTesterTest, ShowsTheControlsHeldNow)
{
    VirtualPad pad;
    pump.pump();
    const QString idle = tester.pressedText();
    EXPECT_FALSE(idle.startsWith("Pressed"));

    struct Case {
        const char* name;
        void (*press)(VirtualPad&, bool down);
        QString shown;
    };
    const Case cases[] = {
        { "A", [](VirtualPad& p, bool down) { p.button(SDL_CONTROLLER_BUTTON_A, down); }, "Pressed: A" },
        { "B", [](VirtualPad& p, bool down) { p.button(SDL_CONTROLLER_BUTTON_B, down); }, "Pressed: B" },
        { "D-pad", [](VirtualPad& p, bool down) { p.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, down); }, "Pressed: D-pad left" },
        { "Start", [](VirtualPad& p, bool down) { p.button(SDL_CONTROLLER_BUTTON_START, down); }, "Pressed: Start" },
        { "stick", [](VirtualPad& p, bool down) { p.axis(SDL_CONTROLLER_AXIS_LEFTX, down ? 32767 : 0); }, "Pressed: left stick right" },
        { "stick up", [](VirtualPad& p, bool down) { p.axis(SDL_CONTROLLER_AXIS_LEFTY, down ? -32768 : 0); }, "Pressed: left stick up" },
        { "trigger", [](VirtualPad& p, bool down) { p.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, down ? 32767 : -32768); }, "Pressed: right trigger" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.press(pad, true);
        EXPECT_TRUE(pressedBecomes(c.shown)) << tester.pressedText().toStdString();
        c.press(pad, false);
        EXPECT_TRUE(pressedBecomes(idle)) << tester.pressedText().toStdString();
    }

    // Held together, in the order they went down; letting one go leaves the other.
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    EXPECT_TRUE(pressedBecomes("Pressed: A, D-pad up")) << tester.pressedText().toStdString();
    pad.button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_TRUE(pressedBecomes("Pressed: D-pad up")) << tester.pressedText().toStdString();

    // Unplugged while held: nothing stays pressed.
    pad.unplug();
    pump.pump();
    EXPECT_EQ(tester.padsText(), NoPad);
    EXPECT_EQ(tester.pressedText(), "");
    VirtualPad next;
    pump.pump();
    EXPECT_EQ(tester.pressedText(), idle);
}

} // namespace
