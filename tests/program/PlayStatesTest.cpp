/*
 * Pins down what the Enter and pause keys do in each of the five states, and how a failed save or
 * level load leaves the game. The tests play to a state, often put a marker text in the progress
 * file, press a key and compare the file, Level, timers and windows. Enter on a stopped level
 * works in a fixed order: save the progress, reset the world, load the level, turn SpaceTimer on.
 * After the last level it saves level one and shows the title instead.
 */
#include "HeldFile.h"
#include "PlayStates.h"

#include "platform/component/Keys.h"

#include <filesystem>
#include <optional>
#include <sys/stat.h>

using namespace platform;

namespace {

// What the Enter key does in a state, and what the pause key does.
struct StateRow {
    PlayState state;
    // The progress file after Enter; nothing means it is not written.
    std::optional<std::string> saved;
    std::int32_t levelAfterEnter;
    bool playingAfterEnter;
    bool titleAfterEnter;
    // The pause key: SpaceTimer right after it, then after one more tick, and the level then.
    bool playingAfterPause;
    bool playingATickLater;
    std::int32_t levelATickLater;
};

class StateTable : public PlayStates, public ::testing::WithParamInterface<StateRow> { };

TEST_P(StateTable, EnterKey)
{
    const StateRow& row = GetParam();
    reach(row.state);
    disturb();
    // Written after reach, which has already read its own progress file. If "junk" is still there
    // after the key, nothing was saved.
    writeProgress("junk");
    const WorldSnapshot before = snapshot();

    press(KeyEnter);
    EXPECT_EQ(progress(), row.saved.value_or("junk"));
    EXPECT_EQ(Level, row.levelAfterEnter);
    EXPECT_EQ(Form1->SpaceTimer.enabled(), row.playingAfterEnter);
    EXPECT_EQ(Form2->visible(), row.titleAfterEnter);
    EXPECT_EQ(Form1->visible(), !row.titleAfterEnter);
    EXPECT_TRUE(backend.boxes().empty());

    // Enter restarts a level where it saves and stays in the game window: Paused, ShipLost and
    // LevelDone. Playing saves nothing and GameDone goes to the title, so there the world must
    // equal the snapshot.
    const bool restarted = row.saved && !row.titleAfterEnter;
    if (restarted) {
        // The level starts again from its file, with a new ship.
        expectLevelStart();
        EXPECT_EQ(EnemyCount, 1);
        // The ramming enemy starts at X 30, the same as a new ship; the calm one starts at 1200.
        EXPECT_EQ(Enemies[1].X, row.state == PlayState::ShipLost ? 30 : 1200);
    } else {
        EXPECT_EQ(snapshot(), before);
    }
    // Enter never touches the ship's own timers.
    EXPECT_TRUE(Form1->FTimer.enabled());
    EXPECT_FALSE(Form1->MoveTimer.enabled());
    EXPECT_FALSE(Form1->ShootTimer.enabled());
}

TEST_P(StateTable, PauseKey)
{
    const StateRow& row = GetParam();
    reach(row.state);
    writeProgress("junk");

    press(KeyP);
    EXPECT_EQ(Form1->SpaceTimer.enabled(), row.playingAfterPause);
    // One tick tells the stopped states apart. A paused level plays on; a lost ship stops play
    // again at level 3; a finished level ends once more, so Level goes from 4 to 5, or from 11 to
    // 12.
    advance(Tick);
    EXPECT_EQ(Form1->SpaceTimer.enabled(), row.playingATickLater);
    EXPECT_EQ(Level, row.levelATickLater);
    EXPECT_EQ(progress(), "junk");
    EXPECT_TRUE(Form1->visible());
}

INSTANTIATE_TEST_SUITE_P(, StateTable,
    ::testing::Values(
        //       state                 saved           level  playing title   pause: on   tick   level
        StateRow { PlayState::Playing, std::nullopt, 3, true, false, false, false, 3 },
        StateRow { PlayState::Paused, "3\r\n10", 3, true, false, true, true, 3 },
        StateRow { PlayState::ShipLost, "3\r\n10", 3, true, false, true, false, 3 },
        StateRow { PlayState::LevelDone, "4\r\n10", 4, true, false, true, false, 5 },
        StateRow { PlayState::GameDone, "1\r\n10", 11, false, true, true, false, 12 }),
    [](const auto& info) { return std::string(nameOf(info.param.state)); });

// Enter does nothing while level 3 of 10 is played, but with level 12 of 10 it acts as after the
// last level. It leaves SpaceTimer on, so a tick still scrolls to -20.
TEST_F(PlayStates, EnterWhilePlayingPastTheLastLevelSavesLevelOneAndPlayGoesOnBehindTheTitle)
{
    writeLevel(12, levels::calm);
    startAt("12\r\n10");
    ASSERT_TRUE(Form1->SpaceTimer.enabled());

    press(KeyEnter);
    EXPECT_EQ(progress(), "1\r\n10");
    EXPECT_TRUE(Form2->visible());
    EXPECT_FALSE(Form1->visible());
    EXPECT_TRUE(Form1->SpaceTimer.enabled());
    advance(Tick);
    EXPECT_EQ(ScrollX, -20);
    EXPECT_EQ(Level, 12);
}

TEST_F(PlayStates, AFinishedLevelCountsAsReachedOnlyWhenEnterStartsTheNext)
{
    // Level is already 4 here while the file still says 3. Escape does not save, and the start
    // click reads the file again.
    reach(PlayState::LevelDone);
    EXPECT_EQ(progress(), "3\r\n10");
    press(KeyEscape);
    clickStart();
    EXPECT_EQ(Level, 3);
}

TEST_F(PlayStates, AfterTheLastLevelTheNextStartBeginsAtLevelOne)
{
    reach(PlayState::GameDone);
    press(KeyEnter);
    writeLevel(1, levels::calm);
    clickStart();
    EXPECT_TRUE(Form1->visible());
    EXPECT_EQ(Level, 1);
    EXPECT_EQ(LevelCount, 10);
}

TEST_F(PlayStates, EachPauseAfterALevelsEndSkipsOneMoreLevel)
{
    // reach writes levels 3 and 4 only; Enter will load level 5.
    writeLevel(5, levels::calm);
    reach(PlayState::LevelDone);
    press(KeyP);
    advance(Tick);
    ASSERT_EQ(Level, 5);
    press(KeyEnter);
    EXPECT_EQ(progress(), "5\r\n10");
    EXPECT_TRUE(Form1->SpaceTimer.enabled());
}

// The ways a save can fail, each with its error box.
enum class Breakage {
    ReadOnlyFile,
    NoUserFolder,
    HeldByTheOtherProgram,
};

struct SaveFailure {
    const char* name;
    PlayState state;
    Breakage breakage;
    std::string error;
};

class FailedSave : public PlayStates, public ::testing::WithParamInterface<SaveFailure> { };

// The save comes first in the key's work, so when it fails nothing after it may have run: one box,
// and the rest as before.
TEST_P(FailedSave, LeavesTheWorldTheTimersAndTheWindowsUntouched)
{
    const SaveFailure& c = GetParam();
    reach(c.state);
    disturb();
    writeProgress("old");
    std::optional<HeldFile> other;
    switch (c.breakage) {
    case Breakage::ReadOnlyFile:
        ASSERT_EQ(::chmod("User/Userdata.usd", 0444), 0);
        break;
    case Breakage::NoUserFolder:
        std::filesystem::remove_all("User");
        break;
    case Breakage::HeldByTheOtherProgram:
        other.emplace("User\\Userdata.usd", HeldFile::Mode::Reading);
        ASSERT_TRUE(other->holding());
        break;
    }
    const WorldSnapshot before = snapshot();
    const TimerStates timersBefore = timers();

    press(KeyEnter);
    ASSERT_EQ(backend.boxes().size(), 1u);
    EXPECT_EQ(backend.boxes()[0].kind, BoxKind::Error);
    EXPECT_EQ(backend.boxes()[0].title, "Projectvantor");
    EXPECT_EQ(backend.boxes()[0].text, c.error);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(timers(), timersBefore);
    EXPECT_TRUE(Form1->visible());
    EXPECT_FALSE(Form2->visible());
    if (c.breakage != Breakage::NoUserFolder) {
        EXPECT_EQ(progress(), "old");
    }

    // Once the file can be written again, Enter works.
    other.reset();
    // Each of these steps undoes one breakage and changes nothing for the others: an existing
    // folder is kept, and a chmod on a missing file fails unnoticed.
    std::filesystem::create_directory("User");
    ::chmod("User/Userdata.usd", 0644);
    press(KeyEnter);
    EXPECT_EQ(backend.boxes().size(), 1u);
    EXPECT_NE(progress(), "old");
}

INSTANTIATE_TEST_SUITE_P(, FailedSave,
    ::testing::Values(
        SaveFailure { "ReadOnlyAfterTheShipsLoss", PlayState::ShipLost, Breakage::ReadOnlyFile, "File access denied." },
        SaveFailure { "NoFolderInAPause", PlayState::Paused, Breakage::NoUserFolder, "Invalid filename." },
        SaveFailure { "HeldAfterALevelsEnd", PlayState::LevelDone, Breakage::HeldByTheOtherProgram, "I/O error 32." },
        SaveFailure { "ReadOnlyAfterTheLastLevel", PlayState::GameDone, Breakage::ReadOnlyFile, "File access denied." }),
    [](const auto& info) { return info.param.name; });

// The load comes after the save and the reset, and its failure undoes neither. disturb has moved
// the ship and used a torpedo, so Y 200 and 6 torpedoes show that the reset ran.
TEST_F(PlayStates, AFailedLevelLoadAfterEnterLeavesTheSaveAndTheResetButNoPlay)
{
    reach(PlayState::LevelDone);
    std::filesystem::remove("Levels/LevVTR4.lvl");
    disturb();

    press(KeyEnter);
    ASSERT_EQ(backend.boxes().size(), 1u);
    EXPECT_EQ(backend.boxes()[0].text, "File not found.");
    EXPECT_EQ(progress(), "4\r\n10");
    EXPECT_EQ(Player.Y, 200);
    EXPECT_EQ(Player.Torpedoes, 6);
    EXPECT_FALSE(Form1->SpaceTimer.enabled());

    // The player can press Enter again.
    writeLevel(4, levels::calm);
    press(KeyEnter);
    EXPECT_TRUE(Form1->SpaceTimer.enabled());
    EXPECT_EQ(Enemies[1].X, 1200);
}

// The box takes the keyboard: a key held in the game window is let go as
// the box opens, and the ship's timers go on firing inside it.
TEST_F(PlayStates, TheShipsTimersRunInsideABoxOfTheLevelLoadWithTheHeldKeysLetGo)
{
    reach(PlayState::LevelDone);
    // Only the first line is replaced, so the load opens one box for the bad number and then goes
    // on to the end.
    writeLevel(4, "oops\r\n" + levels::calm.substr(levels::calm.find('\n') + 1));
    down(KeyRight);
    std::int32_t xInsideTheBox = 0;
    int framesInsideTheBox[2] = {};
    bool playingInsideTheBox = true;
    backend.whileBoxOpen = [&](const HeadlessBackend::Box&) {
        framesInsideTheBox[0] = Player.Frame;
        advance(FireRepeat);
        framesInsideTheBox[1] = Player.Frame;
        xInsideTheBox = Player.X;
        playingInsideTheBox = Form1->SpaceTimer.enabled();
    };
    press(KeyEnter);
    ASSERT_EQ(backend.boxes().size(), 1u);
    EXPECT_EQ(xInsideTheBox, 30);
    EXPECT_FALSE(Form1->MoveTimer.enabled());
    // The frames go 0, 1, 2, 0: a ship that entered the box at 2 must be at 0 now.
    EXPECT_EQ(framesInsideTheBox[1], (framesInsideTheBox[0] + 1) % 3);
    EXPECT_FALSE(playingInsideTheBox);
    EXPECT_TRUE(Form1->SpaceTimer.enabled());
}

} // namespace
