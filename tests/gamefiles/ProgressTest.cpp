/*
 * Checks saving and loading of the level and level count against real files under a relative User
 * folder that the fixture makes for each test. A load reads the level line, runs the start step if
 * that line was good, then reads the count line, with one message box per bad line. Box texts come
 * from a headless backend, and the gamefiles globals for the file, line, value and code are looked
 * at during and after a load. HeldFile supplies a second process for the sharing tests, and
 * fileErrorCode turns thrown errors into numbers to compare.
 */
#include "FileErrorCode.h"
#include "HeldFile.h"
#include "TempFolder.h"
#include "gamefiles/Progress.h"
#include "platform/component/Application.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using gamefiles::LoadProgress;
using gamefiles::SaveProgress;

namespace {

const char* const FilePath = "User/Userdata.usd";

// Byte for byte, with no full stop at its end.
const std::string BadProgressMessage = "Ошибка чтения из файла Userdata.usd. Недопустимый формат данных. "
                                       "Воспользуйтесь утилитой Kelmor для исправления ошибки";

class ProgressTest : public testing::Test {
protected:
    // The members are already built when this body runs, so the relative name resolves with folder
    // in place.
    ProgressTest() { fs::create_directory("User"); }

    // Kind and title are checked here for each box, so a test that compares texts covers them too.
    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const auto& box : backend.boxes()) {
            EXPECT_EQ(box.kind, platform::BoxKind::Information);
            EXPECT_EQ(box.title, "Projectvantor");
            texts.push_back(box.text);
        }
        return texts;
    }

    TempFolder folder;
    platform::HeadlessBackend backend;
    platform::Application application { backend, "Projectvantor" };
    // No file in these tests holds -99 or -77, so finding them afterwards proves that the load did
    // not store anything.
    std::int32_t level = -99;
    std::int32_t levelCount = -77;
    int starts = 0;
    std::function<void()> startStep = [this] { ++starts; };
};

TEST_F(ProgressTest, SaveWritesTheTwoNumbersAndNothingMore)
{
    const struct {
        std::int32_t level;
        std::int32_t levelCount;
        const char* bytes;
    } cases[] = {
        { 4, 10, "4\r\n10" },
        { 1, 10, "1\r\n10" },
        { 0, 0, "0\r\n0" },
        { -3, 7, "-3\r\n7" },
        { std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
            "-2147483648\r\n2147483647" },
    };
    for (const auto& c : cases) {
        SaveProgress(c.level, c.levelCount);
        EXPECT_EQ(readBytes(FilePath), c.bytes);
    }
}

TEST_F(ProgressTest, SaveOverALongerFileLeavesOnlyTheNewBytes)
{
    // Without truncation the tail of these bytes would survive behind the new five.
    writeBytes(FilePath, "123456\r\n7890123\r\nmore lines\r\n");
    SaveProgress(4, 10);
    EXPECT_EQ(readBytes(FilePath), "4\r\n10");
}

struct LoadCase {
    std::string name;
    std::string bytes;
    std::int32_t level; // -99: unchanged
    std::int32_t levelCount;
    // Depends on the level line alone; a bad count comes too late to stop the start step.
    bool started;
    int messageCount;
};

void PrintTo(const LoadCase& c, std::ostream* out)
{
    *out << c.name;
}

class LoadProgressTest : public ProgressTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(LoadProgressTest, SetsLevelAndCountAndTellsOfBadLines)
{
    const LoadCase& c = GetParam();
    writeBytes(FilePath, c.bytes);
    LoadProgress(level, levelCount, startStep);

    EXPECT_EQ(level, c.level);
    EXPECT_EQ(levelCount, c.levelCount);
    EXPECT_EQ(starts, c.started ? 1 : 0);
    EXPECT_EQ(messages(), std::vector<std::string>(static_cast<std::size_t>(c.messageCount), BadProgressMessage));
    EXPECT_FALSE(gamefiles::UserDataFile.isOpen());
    EXPECT_EQ(readBytes(FilePath), c.bytes);
}

// A bad level leaves the variable as it was, but a bad count is stored all the same: "7 \r\n10"
// keeps -99 and sets the count to 10, while "4\r\n12z" yields 4 and 12 with one message. A missing
// line reads as empty and counts as bad, so an empty file gives two messages. The names become
// test names, so they must be unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(Files, LoadProgressTest,
    testing::Values(
        LoadCase { "GamesOwn", "4\r\n10", 4, 10, true, 0 },
        LoadCase { "FinalLineEnd", "5\r\n10\r\n", 5, 10, true, 0 },
        LoadCase { "LfOnly", "5\n10\n", 5, 10, true, 0 },
        LoadCase { "BlanksBefore", "   7\r\n10", 7, 10, true, 0 },
        LoadCase { "Hexadecimal", "$A\r\n0x0C", 10, 12, true, 0 },
        LoadCase { "NotRangeTested", "0\r\n10", 0, 10, true, 0 },
        LoadCase { "RestNeverRead", "6\r\n10\r\nnot a number", 6, 10, true, 0 },
        LoadCase { "BlankAfterLevel", "7 \r\n10", -99, 10, false, 1 },
        LoadCase { "OnlyFirstLine", "3\r\n", 3, 0, true, 1 },
        LoadCase { "Empty", "", -99, 0, false, 2 },
        LoadCase { "EndMarkOnly", "\x1A", -99, 0, false, 2 },
        LoadCase { "BadCount", "4\r\n12z", 4, 12, true, 1 },
        LoadCase { "BothBad", "x\r\n-", -99, 0, false, 2 }),
    [](const testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

TEST_F(ProgressTest, TheStartStepRunsWithTheFileOpenBeforeTheCountIsRead)
{
    writeBytes(FilePath, "5\r\n10\r\n");
    levelCount = 0;
    // Kept outside the step, so the later check also fails if the step never ran.
    bool writerRefused = false;
    LoadProgress(level, levelCount, [&] {
        ++starts;
        EXPECT_EQ(level, 5);
        EXPECT_EQ(levelCount, 0);
        EXPECT_EQ(gamefiles::UserDataLine, "5");
        EXPECT_TRUE(gamefiles::UserDataFile.isOpen());
        // The repair utility cannot write the file meanwhile.
        HeldFile utility(FilePath, HeldFile::Mode::Writing);
        writerRefused = !utility.holding();
    });
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(writerRefused);
    EXPECT_EQ(levelCount, 10);
    EXPECT_EQ(gamefiles::UserDataLine, "10");
    // Still the level's 5, whereas the line and the code already belong to the count.
    EXPECT_EQ(gamefiles::UserDataValue, 5);
    EXPECT_EQ(gamefiles::UserDataCode, 0);
}

TEST_F(ProgressTest, EachMessageComesBeforeTheNextLineIsRead)
{
    writeBytes(FilePath, "a1\r\nb2");
    std::vector<std::string> linesAtMessages;
    // Records the global at the moment of each box; if both lines were read first, this would give
    // b2 twice.
    backend.whileBoxOpen = [&](const platform::HeadlessBackend::Box&) {
        linesAtMessages.push_back(gamefiles::UserDataLine);
    };
    LoadProgress(level, levelCount, startStep);
    EXPECT_EQ(linesAtMessages, (std::vector<std::string> { "a1", "b2" }));
    EXPECT_EQ(gamefiles::UserDataValue, 0);
    EXPECT_EQ(gamefiles::UserDataCode, 1);
}

TEST_F(ProgressTest, AnErrorInTheStartStepStillClosesTheFile)
{
    writeBytes(FilePath, "2\r\n10");
    // The error passes through the load to the caller, and the count stays unread.
    EXPECT_EQ(fileErrorCode([&] { LoadProgress(level, levelCount, [] { throw platform::fileError(2); }); }), 2);
    EXPECT_FALSE(gamefiles::UserDataFile.isOpen());
    EXPECT_EQ(levelCount, -77);
    HeldFile utility(FilePath, HeldFile::Mode::Writing);
    EXPECT_TRUE(utility.holding());
}

class ProgressFileErrorTest : public ProgressTest {
protected:
    // Expects the start values untouched, so call it before any load in the same test that
    // succeeds.
    void expectLoadFailsWith(int code)
    {
        EXPECT_EQ(fileErrorCode([&] { LoadProgress(level, levelCount, startStep); }), code);
        EXPECT_EQ(level, -99);
        EXPECT_EQ(levelCount, -77);
        EXPECT_EQ(starts, 0);
        EXPECT_TRUE(backend.boxes().empty());
        EXPECT_FALSE(gamefiles::UserDataFile.isOpen());
    }
};

TEST_F(ProgressFileErrorTest, NoUserFolder)
{
    fs::remove("User");
    EXPECT_EQ(fileErrorCode([] { SaveProgress(1, 10); }), 3);
    EXPECT_FALSE(fs::exists("User"));
    expectLoadFailsWith(3);
}

TEST_F(ProgressFileErrorTest, NoProgressFile)
{
    expectLoadFailsWith(2);
    EXPECT_FALSE(fs::exists(FilePath));
}

TEST_F(ProgressFileErrorTest, FolderInTheFilesPlace)
{
    fs::create_directory(FilePath);
    EXPECT_EQ(fileErrorCode([] { SaveProgress(1, 10); }), 5);
    EXPECT_TRUE(fs::is_directory(FilePath));
    expectLoadFailsWith(5);
}

TEST_F(ProgressFileErrorTest, ReadOnlyFileIsRefusedEvenToRoot)
{
    writeBytes(FilePath, "7\r\n10");
    fs::permissions(FilePath, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Root could open the file in spite of its mode, so when run as root the refusal cannot come
    // from the system's own permission check.
    EXPECT_EQ(fileErrorCode([] { SaveProgress(1, 10); }), 5);
    EXPECT_EQ(readBytes(FilePath), "7\r\n10");
    // Reading it is fine.
    LoadProgress(level, levelCount, startStep);
    EXPECT_EQ(level, 7);
}

TEST_F(ProgressFileErrorTest, FileHeldByAReader)
{
    writeBytes(FilePath, "7\r\n10");
    HeldFile game(FilePath, HeldFile::Mode::Reading);
    // Stops here if the child got no hold, as the checks below would then prove nothing.
    ASSERT_TRUE(game.holding());
    EXPECT_EQ(fileErrorCode([] { SaveProgress(1, 10); }), 32);
    EXPECT_EQ(readBytes(FilePath), "7\r\n10");
    // Readers share the file.
    LoadProgress(level, levelCount, startStep);
    EXPECT_EQ(level, 7);
}

TEST_F(ProgressFileErrorTest, FileHeldByAWriter)
{
    writeBytes(FilePath, "7\r\n10");
    HeldFile utility(FilePath, HeldFile::Mode::Writing);
    ASSERT_TRUE(utility.holding());
    expectLoadFailsWith(32);
    EXPECT_EQ(fileErrorCode([] { SaveProgress(1, 10); }), 32);
}

} // namespace
