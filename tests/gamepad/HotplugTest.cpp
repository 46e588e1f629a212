#include "PadProgram.h"

#include "platform/component/Keys.h"

#include <poll.h>

#include <optional>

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

// A pad whose battery dies mid-press: whatever its controls held is let go,
// and nothing that acts on a release (a click, Enter, pause, Escape) happens.
struct Vanish {
    const char* where;
    std::optional<PlayState> state; // none: the title
    SDL_GameControllerButton button;
};

void PrintTo(const Vanish& vanish, std::ostream* out) { *out << vanish.where; }

class PadVanishes : public PadProgram, public ::testing::WithParamInterface<Vanish> { };

TEST_P(PadVanishes, ActingOnNothingItHeld)
{
    if (GetParam().state)
        reach(*GetParam().state);
    else
        writeProgress("3\r\n10");
    backend.clearSounds();
    const WorldSnapshot before = snapshot();
    const TimerStates timersBefore = timers();
    const bool titleShown = Form2->visible();
    const std::string progressBefore = progress();

    hold(GetParam().button);
    pad->unplug();
    gamepads.pump();
    EXPECT_FALSE(gamepads.anyConnected());
    EXPECT_EQ(Form2->visible(), titleShown);
    EXPECT_EQ(Form1->visible(), !titleShown);
    EXPECT_EQ(timers(), timersBefore);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(progress(), progressBefore);
    EXPECT_TRUE(backend.sounds().empty()) << "no click";
    EXPECT_TRUE(backend.boxes().empty());
    EXPECT_TRUE(Form1->keysHeld().empty());
}

INSTANTIATE_TEST_SUITE_P(Scenes, PadVanishes,
    ::testing::Values(Vanish { "TitleA", std::nullopt, SDL_CONTROLLER_BUTTON_A },
        Vanish { "TitleStart", std::nullopt, SDL_CONTROLLER_BUTTON_START },
        Vanish { "PlayStart", PlayState::Playing, SDL_CONTROLLER_BUTTON_START },
        Vanish { "PlayBack", PlayState::Playing, SDL_CONTROLLER_BUTTON_BACK },
        Vanish { "PauseStart", PlayState::Paused, SDL_CONTROLLER_BUTTON_START },
        Vanish { "LevelDoneA", PlayState::LevelDone, SDL_CONTROLLER_BUTTON_A },
        Vanish { "ShipLostStart", PlayState::ShipLost, SDL_CONTROLLER_BUTTON_START },
        Vanish { "GameDoneA", PlayState::GameDone, SDL_CONTROLLER_BUTTON_A }),
    [](const auto& info) { return std::string(info.param.where); });

// The pad's release opens a box; its battery dies while another of its
// controls is down, and the box closes after: that control does nothing.
TEST_F(Hotplug, APadThatVanishesWhileABoxIsUpActsOnNothingItHeld)
{
    // No progress file: the click ends in the error box.
    int boxes = 0;
    backend.whileBoxOpen = [&](const HeadlessBackend::Box&) {
        ++boxes;
        pad->unplug();
        gamepads.pump();
    };
    hold(SDL_CONTROLLER_BUTTON_START);
    tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(boxes, 1);
    gamepads.pump();
    EXPECT_FALSE(gamepads.anyConnected());
    EXPECT_EQ(boxes, 1) << "Start clicked the start picture again";
    EXPECT_TRUE(Form2->visible());
}

// The pads' devices are the entries of a folder of the test's own.
struct DevicesFolder {
    TempFolder devices;
};

class NewsInABox : protected DevicesFolder, public PadProgram {
protected:
    NewsInABox()
        : PadProgram({}, { false, devices.path() })
    {
    }

    bool hotplugReadable() const
    {
        pollfd watched { gamepads.hotplugFd(), POLLIN, 0 };
        return poll(&watched, 1, 0) == 1;
    }
};

// A box that the pad's press opened is up while a pad comes: the box's loop
// pumps and finds the descriptor quiet again, and the pad is taken in as the
// box closes.
TEST_F(NewsInABox, QuietsTheDescriptorAndIsTakenInAfterwards)
{
    ASSERT_GE(gamepads.hotplugFd(), 0);
    std::unique_ptr<VirtualPad> second;
    bool quietInTheBox = false;
    backend.whileBoxOpen = [&](const HeadlessBackend::Box&) {
        second = std::make_unique<VirtualPad>(true, "Second pad");
        writeBytes(devices.path() / "event3", "");
        ASSERT_TRUE(hotplugReadable());
        gamepads.pump();
        quietInTheBox = !hotplugReadable();
        EXPECT_EQ(gamepads.names().size(), 1u) << "the pads' news waits for the handler";
    };
    // No progress file: the click ends in the error box.
    tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(backend.boxes().size(), 1u);
    EXPECT_TRUE(quietInTheBox);
    EXPECT_EQ(gamepads.names(), (std::vector<std::string> { "Virtual pad", "Second pad" }));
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
