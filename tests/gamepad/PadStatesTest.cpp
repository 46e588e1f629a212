/*
 * Plays the game through the pad and checks what each play state makes of a button. A test brings
 * the program to a state with reach(), or writes a level and a progress file and starts from
 * those. It then presses and releases through PadProgram's helpers and looks at the timers, the
 * visible form and the saved progress. hold() and letGo() stand apart where a test must show which
 * of the two acts; tap() serves where only the outcome counts.
 */
#include "PadProgram.h"

#include "platform/component/Keys.h"

using namespace platform;

namespace {

using PadStates = PadProgram;

TEST_F(PadStates, StartPausesAndResumes)
{
    reach(PlayState::Playing);
    hold(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(Form1->SpaceTimer.enabled()) << "the pause key acts on its release";
    letGo(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(Form1->SpaceTimer.enabled());
    // Taken after the pause has begun, so any movement during the advance would show as a
    // difference.
    const WorldSnapshot paused = snapshot();
    advance(500);
    EXPECT_EQ(snapshot(), paused);

    tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(Form1->SpaceTimer.enabled());
    EXPECT_EQ(progress(), "3\r\n10") << "resuming is no restart";
}

TEST_F(PadStates, AInAPauseFiresAndDoesNotRestartTheLevel)
{
    reach(PlayState::Paused);
    disturb();
    // The snapshot follows disturb(), so the position compared below is the disturbed one and not
    // that of the level's start.
    const WorldSnapshot before = snapshot();
    tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(ShotCursor, before.shotCursor + 1);
    EXPECT_EQ(Player.X, before.x);
    EXPECT_FALSE(Form1->SpaceTimer.enabled());
}

struct GoOn {
    PlayState from;
    SDL_GameControllerButton button;
    std::int32_t level;
};

class PadGoesOn : public PadProgram, public ::testing::WithParamInterface<GoOn> { };

TEST_P(PadGoesOn, AOrStartSaveAndStartTheLevelThatFollows)
{
    const GoOn& goOn = GetParam();
    reach(goOn.from);
    disturb();
    hold(goOn.button);
    EXPECT_FALSE(Form1->SpaceTimer.enabled()) << "Enter acts on its release";
    letGo(goOn.button);
    EXPECT_EQ(Level, goOn.level);
    EXPECT_EQ(progress(), std::to_string(goOn.level) + "\r\n10");
    EXPECT_TRUE(Form1->SpaceTimer.enabled());
    expectLevelStart();
    // The A that led into the level must not be left over as fire in it.
    EXPECT_EQ(Form1->ShootTimer.enabled(), false);
}

INSTANTIATE_TEST_SUITE_P(States, PadGoesOn,
    ::testing::Values(GoOn { PlayState::LevelDone, SDL_CONTROLLER_BUTTON_A, 4 },
        GoOn { PlayState::LevelDone, SDL_CONTROLLER_BUTTON_START, 4 },
        GoOn { PlayState::ShipLost, SDL_CONTROLLER_BUTTON_A, 3 },
        GoOn { PlayState::ShipLost, SDL_CONTROLLER_BUTTON_START, 3 }),
    [](const auto& info) {
        // Each state occurs with two buttons, so the button has to be in the name: gtest wants
        // names that are unique within the suite.
        return std::string(nameOf(info.param.from)) + (info.param.button == SDL_CONTROLLER_BUTTON_A ? "A" : "Start");
    });

TEST_F(PadStates, AAfterTheLastLevelGoesBackToTheTitleFromLevelOne)
{
    reach(PlayState::GameDone);
    tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(progress(), "1\r\n10");
    EXPECT_TRUE(Form2->visible());
    EXPECT_FALSE(Form1->visible());
}

TEST_F(PadStates, AHeldWhileTheLevelEndsStaysTheFireKey)
{
    // This level is over within one Tick, so A goes down during play and comes up when Level is
    // already 4.
    writeLevel(3, levels::quick);
    startAt("3\r\n10");
    hold(SDL_CONTROLLER_BUTTON_A);
    advance(Tick);
    ASSERT_EQ(Level, 4);
    letGo(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(Form1->ShootTimer.enabled());
    EXPECT_FALSE(Form1->SpaceTimer.enabled()) << "no Enter: the level that follows waits";
    // Going on is what saves the new level, so the file still names level 3 although Level is 4.
    EXPECT_EQ(progress(), "3\r\n10");
}

TEST_F(PadStates, BackLeavesForTheTitle)
{
    reach(PlayState::Playing);
    hold(SDL_CONTROLLER_BUTTON_BACK);
    EXPECT_TRUE(Form1->visible());
    letGo(SDL_CONTROLLER_BUTTON_BACK);
    EXPECT_TRUE(Form2->visible());
    EXPECT_FALSE(Form1->visible());
    EXPECT_TRUE(Form1->SpaceTimer.enabled()) << "play goes on behind the title, as with Escape";
}

TEST_F(PadStates, AOnTheTitleStartsTheGame)
{
    writeLevel(3, levels::calm);
    writeProgress("3\r\n10");
    hold(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(Form2->visible()) << "a click is a press and a release";
    letGo(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(Form1->visible());
    EXPECT_FALSE(Form2->visible());
    EXPECT_EQ(Level, 3);
    EXPECT_EQ(LevelCount, 10);
    EXPECT_EQ(backend.sounds().front().name, "title-click");

    // The next press is the game's.
    tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(ShotCursor, 2);
}

TEST_F(PadStates, StartOnTheTitleStartsTheGameAndNothingElseActsThere)
{
    writeLevel(1, levels::calm);
    writeProgress("1\r\n10");
    // Every button here gets its release too, because the title acts on the release and a press
    // alone would prove nothing.
    for (auto button : { SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_DPAD_UP,
             SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_GUIDE })
        tap(button);
    pull(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, true);
    pull(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, false);
    tilt(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    tilt(SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_TRUE(Form2->visible());
    EXPECT_FALSE(Form1->visible());
    EXPECT_TRUE(backend.sounds().empty()) << "no click";
    EXPECT_FALSE(backend.quitRequested());

    // Start comes last to show that the title still listens after all the controls it ignored.
    tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(Form1->visible());
    EXPECT_FALSE(Form2->visible());
}

} // namespace
