#include "KelmorApp.h"
#include "ReaderProcess.h"
#include "gamefiles/Progress.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Level 1 of 10, as the game reads it: "1", CR LF, "10", no line end.
const std::string RepairedBytes = "\x31\x0D\x0A\x31\x30";
const fs::path ProgressFile = "User/Userdata.usd";

// What the working folder holds, names relative to it, each folder before its contents.
std::string listing()
{
    std::string names;
    for (const auto& entry : fs::recursive_directory_iterator("."))
        names += fs::relative(entry.path(), ".").string() + ";";
    return names;
}

struct Before {
    const char* name;
    std::optional<std::string> bytes; // none: no progress file
};

void PrintTo(const Before& before, std::ostream* out) { *out << before.name; }

class KelmorClick : public KelmorApp, public ::testing::WithParamInterface<Before> {
};

TEST_P(KelmorClick, WritesLevelOneOfTenAndNothingElse)
{
    fs::create_directory("User");
    if (GetParam().bytes)
        writeBytes(ProgressFile, *GetParam().bytes);

    clickButton();
    EXPECT_EQ(readBytes(ProgressFile), RepairedBytes);
    EXPECT_EQ(listing(), "User;User/Userdata.usd;");
    EXPECT_TRUE(backend.boxes().empty()) << "no question before, no message after";
    expectStillRunning();

    // The game saves level 4 later; the next click sets it back again.
    writeBytes(ProgressFile, "4\r\n10");
    clickButton();
    EXPECT_EQ(readBytes(ProgressFile), RepairedBytes);
    EXPECT_TRUE(backend.boxes().empty());
    expectStillRunning();
}

INSTANTIATE_TEST_SUITE_P(Files, KelmorClick,
    ::testing::Values(Before { "Missing", std::nullopt }, Before { "Empty", "" },
        Before { "Longer", "7\r\n99\r\nwhatever follows line 2 is gone too\r\n" + std::string(5000, 'x') },
        Before { "AlreadyRepaired", RepairedBytes }, Before { "LineFeedsOnly", "5\n10\n" },
        Before { "Unreadable", std::string("\0\xFF\x1A 12z", 7) }),
    [](const ::testing::TestParamInfo<Before>& info) { return std::string(info.param.name); });

// The file the game could not read before is read as level 1 of 10 after a click.
using KelmorRepair = KelmorApp;

TEST_F(KelmorRepair, AfterAClickTheGameStartsAtLevelOneOfTen)
{
    fs::create_directory("User");
    writeBytes(ProgressFile, "abc\r\n12z");
    clickButton();

    std::int32_t level = 7;
    std::int32_t levelCount = 3;
    int starts = 0;
    gamefiles::LoadProgress(level, levelCount, [&] { ++starts; });
    EXPECT_EQ(level, 1);
    EXPECT_EQ(levelCount, 10);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(backend.boxes().empty()) << "no bad-progress message";
}

// A failed save shows one error box and leaves the program running; once the
// cause is gone, the next click repairs the file.
class KelmorFailure : public KelmorApp {
protected:
    void expectOneErrorBox(const std::string& text)
    {
        ASSERT_EQ(backend.boxes().size(), 1u);
        const auto& box = backend.boxes()[0];
        EXPECT_EQ(box.kind, platform::BoxKind::Error);
        EXPECT_EQ(box.title, "Projectkelmor");
        EXPECT_EQ(box.text, text);
        expectStillRunning();
        backend.clearBoxes();
    }

    void expectRepairedOnTheNextClick()
    {
        clickButton();
        EXPECT_EQ(readBytes(ProgressFile), RepairedBytes);
        EXPECT_TRUE(backend.boxes().empty());
        expectStillRunning();
    }
};

TEST_F(KelmorFailure, NoUserFolderIsAnInvalidFilenameAndCreatesNothing)
{
    clickButton();
    expectOneErrorBox("Invalid filename.");
    EXPECT_TRUE(fs::is_empty(".")) << listing();

    // The window stays open and also fails a second time, unchanged.
    clickButton();
    expectOneErrorBox("Invalid filename.");
    EXPECT_TRUE(fs::is_empty(".")) << listing();

    fs::create_directory("User");
    expectRepairedOnTheNextClick();
}

TEST_F(KelmorFailure, ReadOnlyFileIsAccessDeniedAndKeepsItsBytes)
{
    // Root may write to a read-only file; the utility refuses it all the same.
    fs::create_directory("User");
    writeBytes(ProgressFile, "7\r\n3");
    fs::permissions(ProgressFile, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    clickButton();
    expectOneErrorBox("File access denied.");
    EXPECT_EQ(readBytes(ProgressFile), "7\r\n3");

    fs::permissions(ProgressFile, fs::perms::owner_write, fs::perm_options::add);
    expectRepairedOnTheNextClick();
}

TEST_F(KelmorFailure, FileHeldByTheGameIsIOError32AndKeepsItsBytes)
{
    fs::create_directory("User");
    writeBytes(ProgressFile, "7\r\n3");
    ReaderProcess game;
    ASSERT_EQ(game.firstLine(), "holding");

    clickButton();
    expectOneErrorBox("I/O error 32.");
    EXPECT_EQ(readBytes(ProgressFile), "7\r\n3");

    // The game read the file as it was, to its end.
    EXPECT_EQ(game.finish(), "level 7 of 3\n");
    EXPECT_EQ(game.exitStatus(), 0);
    expectRepairedOnTheNextClick();
}

} // namespace
