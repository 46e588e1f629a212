#include "PadProgram.h"

#include "platform/component/Keys.h"

using namespace platform;

namespace {

using Hotplug = PadProgram;

TEST_F(Hotplug, APadPluggedInDuringPlayWorks)
{
    pad.reset();
    gamepads.pump();
    EXPECT_FALSE(gamepads.anyConnected());
    reach(PlayState::Playing);
    advance(1000);

    pad = std::make_unique<VirtualPad>();
    gamepads.pump();
    EXPECT_EQ(gamepads.names(), std::vector<std::string> { "Virtual pad" });
    const std::int32_t x = Player.X;
    hold(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    advance(200);
    EXPECT_EQ(Player.X, x + 40);
}

TEST_F(Hotplug, UnpluggedMidMoveTheShipStopsAndFireEnds)
{
    reach(PlayState::Playing);
    hold(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    hold(SDL_CONTROLLER_BUTTON_A);
    advance(100);
    ASSERT_TRUE(Form1->MoveTimer.enabled());
    ASSERT_TRUE(Form1->ShootTimer.enabled());

    pad->unplug();
    gamepads.pump();
    EXPECT_FALSE(gamepads.anyConnected());
    EXPECT_FALSE(Form1->MoveTimer.enabled());
    EXPECT_FALSE(Form1->ShootTimer.enabled());
    EXPECT_EQ(Player.SpeedY, 0);
    const std::int32_t y = Player.Y;
    advance(500);
    EXPECT_EQ(Player.Y, y);
}

TEST_F(Hotplug, TwoPadsShareTheKeys)
{
    reach(PlayState::Playing);
    VirtualPad second;
    gamepads.pump();
    ASSERT_EQ(gamepads.names().size(), 2u);

    hold(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    second.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    gamepads.pump();
    pad->unplug();
    gamepads.pump();
    EXPECT_TRUE(Form1->MoveTimer.enabled()) << "the second pad still holds left";
    second.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    gamepads.pump();
    EXPECT_FALSE(Form1->MoveTimer.enabled());
}

TEST_F(Hotplug, AControlLetGoAfterEscapeIsLetGoInTheGameWindow)
{
    reach(PlayState::Playing);
    hold(SDL_CONTROLLER_BUTTON_A);
    press(KeyEscape);
    ASSERT_TRUE(Form2->visible());
    letGo(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(Form1->ShootTimer.enabled()) << "no repeat fire left running behind the title";
}

} // namespace
