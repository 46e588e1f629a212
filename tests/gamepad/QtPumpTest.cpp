#include "GameProgram.h"
#include "TempFolder.h"
#include "VirtualPad.h"

#include "platform/qt/QtBackend.h"

#include <QObject>
#include <QTimer>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The game program on the Qt backend, off screen, with a pad plugged in
// before it starts: Qt's loop takes in the pad's buttons by itself.
TEST(QtPump, APadOnTheTitleStartsTheGameAndAPadUnpluggedStopsThePolling)
{
    TempFolder folder;
    std::filesystem::create_directory("Levels");
    std::filesystem::create_directory("User");
    writeBytes("Levels/LevVTR1.lvl", levels::calm);
    writeBytes("User/Userdata.usd", "1\r\n10");

    int argc = 3;
    char name[] = "gamepad_qt_tests", option[] = "-platform", offscreen[] = "offscreen";
    char* argv[] = { name, option, offscreen, nullptr };
    QtBackend backend(argc, argv, "Vantor", "vantor");
    // SDL runs before the service starts, so the pad is there at its start.
    VirtualPad::ignoreRealPads();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0);
    auto pad = std::make_unique<VirtualPad>();
    backend.enableGamepads({}, "gamepad_qt_tests");
    EXPECT_TRUE(backend.gamepadsPolling());

    Application application(backend, "Projectvantor");
    application.createForm(Form2);
    application.createForm(Form1);
    bool started = false;
    bool polledAfterUnplug = true;
    // Steps some 10 ms apart: each step sees the service's 8 ms polling run
    // in between, however late the loop comes round.
    int step = 0;
    QTimer steps;
    steps.setTimerType(Qt::PreciseTimer);
    QObject::connect(&steps, &QTimer::timeout, [&] {
        switch (++step) {
        case 5:
            pad->button(SDL_CONTROLLER_BUTTON_A, true);
            break;
        case 8:
            pad->button(SDL_CONTROLLER_BUTTON_A, false);
            break;
        case 30:
            started = Form1->visible() && !Form2->visible();
            pad->unplug();
            break;
        case 40:
            polledAfterUnplug = backend.gamepadsPolling();
            application.terminate();
            break;
        }
    });
    steps.start(10);
    application.run();
    EXPECT_TRUE(started);
    EXPECT_FALSE(polledAfterUnplug);
    Form1 = nullptr;
    Form2 = nullptr;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

} // namespace
