/*
 * Follows the start click on the title through its whole course and its failures. The click reads
 * the level from line one of the progress file, shows the game window, which builds the world and
 * loads the level, hides the title and then reads the level count from line two. A missing file or
 * a bad line one keeps the title up; a failed level load does not, but leaves the game window open
 * with its timers off. Some tests put odd values into Level and LevelCount first, so that an
 * untouched variable can be told from one that was read.
 */
#include "GameProgram.h"
#include "PixelCheck.h"

#include "platform/component/Keys.h"

#include <filesystem>
#include <vector>

using namespace platform;

namespace {

using StartAction = GameProgram;

const std::string BadNumber = "Ошибка чтения из файла Levels\\LevVTR3.lvl. Неверный формат данных. "
                              "Программа может работать некорректно. Чтобы избежать ошибок, переустановите программу.";
const std::string BadProgress = "Ошибка чтения из файла Userdata.usd. Недопустимый формат данных. "
                                "Воспользуйтесь утилитой Kelmor для исправления ошибки";

struct ProgressCase {
    const char* name;
    std::string bytes;
    bool starts;
    std::int32_t level;
    std::int32_t levelCount;
    int badProgressMessages;
};

class ProgressFileCases : public StartAction, public ::testing::WithParamInterface<ProgressCase> { };

TEST_P(ProgressFileCases, StartOrStayOnTheTitle)
{
    const ProgressCase& c = GetParam();
    for (std::int32_t level : { 1, 3, 5, 7, 12 })
        writeLevel(level, levels::calm);
    // No progress file here holds -4: where it is still found afterwards, the start action did not
    // set the variable.
    Level = -4;
    LevelCount = -4;
    startAt(c.bytes);

    EXPECT_EQ(Form1->visible(), c.starts);
    EXPECT_EQ(Form2->visible(), !c.starts);
    EXPECT_EQ(Form1->SpaceTimer.enabled(), c.starts);
    EXPECT_EQ(Level, c.level);
    EXPECT_EQ(LevelCount, c.levelCount);
    ASSERT_EQ(backend.boxes().size(), static_cast<std::size_t>(c.badProgressMessages));
    for (const auto& box : backend.boxes()) {
        EXPECT_EQ(box.kind, BoxKind::Information);
        EXPECT_EQ(box.title, "Projectvantor");
        EXPECT_EQ(box.text, BadProgress);
    }
    // Reading never changes the file.
    EXPECT_EQ(progress(), c.bytes);
}

// A bad first line keeps Level and the title, yet line two is still read: "7 \r\n10" gives Level
// -4, LevelCount 10 and one message. A bad second line does not stop the start, and LevelCount
// takes the digits before the fault: 12 from "12z", 0 from "y" or from no line at all. Line one
// may have leading blanks but no trailing one, a bare line feed ends a line, and $A is read as 10.
INSTANTIATE_TEST_SUITE_P(, ProgressFileCases,
    ::testing::Values(
        ProgressCase { "OneOfTen", "1\r\n10", true, 1, 10, 0 },
        ProgressCase { "LineEndsEverywhere", "5\r\n10\r\n", true, 5, 10, 0 },
        ProgressCase { "LineFeedsAndBlanksAndHex", "   7\n$A\n", true, 7, 10, 0 },
        ProgressCase { "PastTheLastLevel", "12\r\n10", true, 12, 10, 0 },
        ProgressCase { "BlankAfterFirstLine", "7 \r\n10", false, -4, 10, 1 },
        ProgressCase { "OnlyAFirstLine", "3\r\n", true, 3, 0, 1 },
        ProgressCase { "BadSecondLine", "3\r\n12z", true, 3, 12, 1 },
        ProgressCase { "BothLinesBad", "x\r\ny", false, -4, 0, 2 },
        ProgressCase { "Empty", "", false, -4, 0, 2 }),
    [](const auto& info) { return info.param.name; });

TEST_F(StartAction, TheGameIsShownBeforeLineTwoIsRead)
{
    // A bad line in the level shows a box inside the game window's show; a bad
    // second progress line shows one after it. Each box records what it saw.
    writeLevel(3, "abc\r\n" + levels::calm.substr(levels::calm.find('\n') + 1));
    writeProgress("3\r\nzz");
    LevelCount = 77;

    struct Seen {
        std::string text;
        std::int32_t level;
        std::int32_t levelCount;
        bool gameVisible;
        bool titleVisible;
        bool playing;
        std::int32_t scrollAfterATick;
    };
    std::vector<Seen> seen;
    // Runs inside the box, before the start action goes on, so each record holds the state at that
    // moment.
    backend.whileBoxOpen = [&](const HeadlessBackend::Box& box) {
        seen.push_back({ box.text, Level, LevelCount, Form1->visible(), Form2->visible(), Form1->SpaceTimer.enabled(), 0 });
        // While the second box is up the game already runs behind it.
        if (seen.size() == 2) {
            advance(Tick);
            seen.back().scrollAfterATick = ScrollX;
        }
    };
    clickStart();

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, BadNumber);
    EXPECT_EQ(seen[0].level, 3);
    EXPECT_EQ(seen[0].levelCount, 77) << "the level is loaded before line 2 is read";
    EXPECT_TRUE(seen[0].gameVisible);
    EXPECT_TRUE(seen[0].titleVisible) << "the title is hidden only after the game is shown";
    EXPECT_FALSE(seen[0].playing);

    EXPECT_EQ(seen[1].text, BadProgress);
    EXPECT_EQ(seen[1].levelCount, 0);
    EXPECT_TRUE(seen[1].gameVisible);
    EXPECT_FALSE(seen[1].titleVisible);
    EXPECT_TRUE(seen[1].playing);
    EXPECT_EQ(seen[1].scrollAfterATick, -20);

    EXPECT_EQ(EnemyCount, 1);
    // The bad first line counts as 0 in place of the calm enemy's 1200; the lines after it are
    // still read, so Y is 600.
    EXPECT_EQ(Enemies[1].X, 0);
    EXPECT_EQ(Enemies[1].Y, 600);
}

TEST_F(StartAction, ShowingTheGameBuildsTheWorldLoadsTheLevelAndStartsPlay)
{
    writeLevel(3, levels::calm + levels::quick);
    startAt("3\r\n10");

    EXPECT_TRUE(backend.onScreen(*Form1));
    EXPECT_FALSE(backend.onScreen(*Form2));
    // SpaceTimer and FTimer run from the start; MoveTimer and ShootTimer wait for a held key.
    EXPECT_EQ(timers(), (TimerStates { true, false, true, false }));
    EXPECT_EQ(EnemyCount, 2);
    EXPECT_EQ(Enemies[2].X, -90);
    ASSERT_NE(BackBuffer, nullptr);
    EXPECT_EQ(Player.X, 30);
    EXPECT_EQ(Player.Y, 200);
    EXPECT_EQ(Player.Health, 100);
    EXPECT_EQ(Player.Torpedoes, 6);

    // Nothing is drawn until the first frame tick, one interval later; the
    // frame covers the top-left 1300 x 800 and the rest keeps the form's colour.
    advance(Tick - 1);
    EXPECT_TRUE(pixelsMatch(Form1->surface(), [](int, int) { return clBtnFace; }));
    advance(1);
    EXPECT_EQ(Form1->surface().pixel(0, 0), BackBuffer->pixel(0, 0));
    // (1299, 799) is the frame's last pixel; (1300, 0) and (0, 800) are the first ones beyond its
    // edges.
    EXPECT_EQ(Form1->surface().pixel(1299, 799), BackBuffer->pixel(1299, 799));
    EXPECT_EQ(Form1->surface().pixel(1300, 0), clBtnFace);
    EXPECT_EQ(Form1->surface().pixel(0, 800), clBtnFace);
}

class SmallScreen : public GameProgram {
protected:
    SmallScreen()
        : GameProgram({ 1024, 768 })
    {
    }
};

// The frame is cut, not shrunk: screen pixel (x, y) is frame pixel (x, y). The health bar must
// therefore end within 1024 x 768, with its outline in column 1023 and row 767 and its fill up to
// column 1022.
TEST_F(SmallScreen, ShowsTheTopLeftOfTheFrameWithTheFullHealthBarEndingAtItsEdge)
{
    writeLevel(1, levels::calm);
    startAt("1\r\n10");
    advance(Tick);
    const Bitmap& screen = Form1->surface();
    ASSERT_EQ(screen.width(), 1024);
    EXPECT_TRUE(pixelsMatch(screen, [](int x, int y) { return BackBuffer->pixel(x, y); }));
    // The bar's outline takes the last column and the last row.
    EXPECT_EQ(screen.pixel(1023, 758), clBlack);
    EXPECT_EQ(screen.pixel(500, 767), clBlack);
    EXPECT_EQ(screen.pixel(1022, 758), rgb(0, 255, 0));
}

// The missing file stops the action before anything is set, so 4 and 9 stay in place.
TEST_F(StartAction, AMissingProgressFileChangesNothing)
{
    Level = 4;
    LevelCount = 9;
    clickStart();
    ASSERT_EQ(backend.boxes().size(), 1u);
    EXPECT_EQ(backend.boxes()[0].kind, BoxKind::Error);
    EXPECT_EQ(backend.boxes()[0].title, "Projectvantor");
    EXPECT_EQ(backend.boxes()[0].text, "File not found.");
    EXPECT_EQ(Level, 4);
    EXPECT_EQ(LevelCount, 9);
    EXPECT_TRUE(Form2->visible());
    EXPECT_FALSE(Form1->visible());

    // The player may click again once the file is there.
    writeLevel(2, levels::calm);
    startAt("2\r\n10");
    EXPECT_TRUE(Form1->visible());
    EXPECT_EQ(Level, 2);
}

struct FailedLoad {
    const char* name;
    bool levelsFolder;
    std::string error;
};

class FailedLevelLoad : public StartAction, public ::testing::WithParamInterface<FailedLoad> { };

TEST_P(FailedLevelLoad, LeavesTheTimersOffAndTheWindowUsable)
{
    // remove deletes a folder only when it is empty, so this has to come before any level is
    // written.
    if (!GetParam().levelsFolder)
        std::filesystem::remove("Levels");
    startAt("2\r\n10");

    ASSERT_EQ(backend.boxes().size(), 1u);
    EXPECT_EQ(backend.boxes()[0].kind, BoxKind::Error);
    EXPECT_EQ(backend.boxes()[0].text, GetParam().error);
    // The start action went on: game shown, title hidden, line 2 read.
    EXPECT_TRUE(backend.onScreen(*Form1));
    EXPECT_FALSE(Form2->visible());
    EXPECT_EQ(LevelCount, 10);
    EXPECT_EQ(timers(), (TimerStates { false, false, false, false }));
    EXPECT_EQ(EnemyCount, 0);

    advance(1000);
    // No frame was drawn: with SpaceTimer off the surface keeps the form's colour.
    EXPECT_TRUE(pixelsMatch(Form1->surface(), [](int, int) { return clBtnFace; }));

    // The keys still work on the new world.
    down(KeyRight);
    advance(Tick);
    up(KeyRight);
    EXPECT_EQ(Player.X, 40);
    press(KeyEscape);
    EXPECT_TRUE(Form2->visible());
    EXPECT_FALSE(Form1->visible());
    EXPECT_EQ(backend.boxes().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(, FailedLevelLoad,
    ::testing::Values(FailedLoad { "NoLevelFile", true, "File not found." }, FailedLoad { "NoLevelsFolder", false, "Invalid filename." }),
    [](const auto& info) { return info.param.name; });

// An empty level is not a finished one. After a level's end the pause key lets the next tick raise
// Level; here, with no enemy loaded, Level stays 2 for ten ticks and play stays on.
TEST_F(StartAction, PauseAfterAFailedFirstLoadRunsEmptyFrames)
{
    startAt("2\r\n10");
    press(KeyP);
    EXPECT_TRUE(Form1->SpaceTimer.enabled());
    advance(10 * Tick);
    EXPECT_TRUE(Form1->SpaceTimer.enabled());
    EXPECT_EQ(Level, 2);
    EXPECT_EQ(Form1->surface().pixel(0, 0), BackBuffer->pixel(0, 0));
    EXPECT_EQ(backend.boxes().size(), 1u);
}

// Escape saves nothing, so each new click reads level 2 from the file again. The second round
// shows that a game already restarted once can be restarted the same way.
TEST_F(StartAction, EachStartBeginsTheSavedLevelAfreshWithANewShip)
{
    writeLevel(1, levels::calm);
    writeLevel(2, levels::quick + levels::calm);
    startAt("2\r\n10");

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        down(KeyDown);
        press(KeyAlt);
        advance(20 * Tick);
        up(KeyDown);
        // These values must differ from a level start, or the checks after the click would prove
        // nothing.
        ASSERT_NE(Player.Y, 200);
        ASSERT_EQ(Player.Torpedoes, 5);
        ASSERT_NE(Enemies[1].X, -90);
        press(KeyEscape);

        clickStart();
        EXPECT_TRUE(Form1->visible());
        EXPECT_EQ(Level, 2);
        expectLevelStart();
        EXPECT_EQ(EnemyCount, 2);
        EXPECT_EQ(Enemies[1].X, -90);
        EXPECT_EQ(Enemies[2].X, 1200);
    }
}

} // namespace
