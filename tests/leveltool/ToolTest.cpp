/*
 * Runs the built program through tool() and compares what a user or script would see: exit status,
 * text on both streams and files left behind. Each test makes a TempFolder before it writes a
 * level or starts the program, because the files are named by relative paths. Bad lines are
 * reported on stdout with status 1, while unreadable files and wrong usage go to stderr with
 * status 2 and leave stdout empty.
 */
#include "LevelText.h"
#include "TempFolder.h"
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

// The program as authors and scripts run it: output, exit status, and the
// files it leaves behind.

namespace {

// Each path gets a leading space and single quotes, because the result is appended to a command
// word and split by the shell.
std::string shippedLevels()
{
    std::string paths;
    for (int level = 1; level <= 10; ++level)
        paths += std::string(" '") + VANTOR_DATA_DIR + "/Levels/LevVTR" + std::to_string(level) + ".lvl'";
    return paths;
}

// Names only, folders included, so two listings can be compared but a changed file content goes
// unnoticed.
std::set<std::string> folderContents()
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("."))
        names.insert(entry.path().lexically_relative(".").string());
    return names;
}

} // namespace

TEST(Tool, ShippedLevelsCheckClean)
{
    TempFolder folder;
    const Outcome outcome = tool("check" + shippedLevels());
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
}

TEST(Tool, EachBadLineIsOneCompilerStyleLine)
{
    TempFolder folder;
    std::vector<std::string> lines = linesOf({ fighter(), fighter() });
    lines[2] = "5O";
    lines[10] = "";
    lines[18] = "0x";
    writeBytes("bad.lvl", fileText(lines));
    writeBytes("good.lvl", fileText(linesOf({ fighter() })));

    const Outcome outcome = tool("check good.lvl bad.lvl");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out,
        "bad.lvl:3: error: Health of enemy 1: \"5O\" is not a number; the game shows its bad-number message and stores 5\n"
        "bad.lvl:11: error: X of enemy 2: an empty line is not a number; the game shows its bad-number message and stores 0\n"
        "bad.lvl:19: error: ShotSpeedFactor of enemy 2: \"0x\" is not a number; the game shows its bad-number message and stores 0\n");
}

TEST(Tool, UnreadableFilesAndUsageErrorsEndWithStatusTwo)
{
    TempFolder folder;
    writeBytes("good.lvl", fileText(linesOf({ fighter() })));
    // The error texts are beginnings only, since the usage text or further detail may follow. In
    // the first row one missing file is enough for status 2, although the other file is good.
    const struct {
        const char* arguments;
        const char* err;
    } table[] = {
        { "check good.lvl missing.lvl", "vantor-level: missing.lvl: File not found.\n" },
        { "check .", "vantor-level: .: File access denied.\n" },
        { "simulate missing.lvl", "vantor-level: missing.lvl: File not found.\n" },
        { "preview /dev/zero -o out.png", "vantor-level: /dev/zero: not a level file: it is a device\n" },
        { "", "vantor-level: a command is needed\nusage:" },
        { "play good.lvl", "vantor-level: unknown command play\nusage:" },
        { "check", "vantor-level: check needs at least one level file\nusage:" },
        { "check --json good.lvl", "vantor-level: check takes no options\nusage:" },
        { "simulate good.lvl good.lvl", "vantor-level: simulate takes one level file\nusage:" },
        { "preview good.lvl", "vantor-level: preview needs -o OUT.png\nusage:" },
        { "preview good.lvl -o", "vantor-level: -o needs a value\nusage:" },
        { "preview good.lvl -o out.png --frames 5,x", "vantor-level: --frames takes moments in seconds" },
        { "preview good.lvl -o out.png --frames 5,,6", "vantor-level: --frames takes moments in seconds" },
        { "preview good.lvl -o good.lvl", "vantor-level: the picture would overwrite the level file" },
    };
    for (const auto& row : table) {
        const Outcome outcome = tool(row.arguments);
        EXPECT_EQ(outcome.status, 2) << row.arguments;
        EXPECT_EQ(outcome.err.substr(0, std::string(row.err).size()), row.err) << row.arguments;
        EXPECT_EQ(outcome.out, "") << row.arguments;
    }
    // One row names the level itself as the picture and others name out.png; none of them may have
    // written anything.
    EXPECT_EQ(readBytes("good.lvl"), fileText(linesOf({ fighter() })));
    EXPECT_FALSE(std::filesystem::exists("out.png"));
}

TEST(Tool, SimulateGivesOneJsonObject)
{
    TempFolder folder;
    Record last = fighter();
    // Starts 100 pixels further out than the first enemy, so it decides the length: 401 ticks at
    // 20 a second are 20.05 s.
    last[0] = "1500";
    writeBytes("two.lvl", fileText(linesOf({ fighter(), last })));
    const Outcome outcome = tool("simulate two.lvl --json");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    // 1500 + 101 pixels at 4 a tick: the last enemy is past x -100 after 401 ticks.
    EXPECT_EQ(outcome.out.rfind("{\"file\":\"two.lvl\",\"enemies\":2,\"ends\":true,\"ticks\":401,\"seconds\":20.05,", 0), 0u)
        << outcome.out;
    EXPECT_NE(outcome.out.find(",\"autopilot\":{\"wins\":true,\"health\":"), std::string::npos) << outcome.out;
    EXPECT_EQ(outcome.out.back(), '\n');
    // The first line feed is also the last character, so the output is exactly one line.
    EXPECT_EQ(outcome.out.find('\n'), outcome.out.size() - 1);
}

TEST(Tool, WritesNothingButThePictureAskedFor)
{
    TempFolder folder;
    std::filesystem::create_directories("User");
    writeBytes("User/Userdata.usd", "3\r\n10");
    std::filesystem::create_directories("Levels");
    writeBytes("Levels/LevVTR1.lvl", fileText(linesOf({ fighter(), fighter() })));
    // Taken once the input files exist and before the first run, so that any difference comes from
    // the tool.
    const std::set<std::string> before = folderContents();

    EXPECT_EQ(tool("check Levels/LevVTR1.lvl").status, 0);
    EXPECT_EQ(tool("simulate Levels/LevVTR1.lvl").status, 0);
    const Outcome preview = tool("preview Levels/LevVTR1.lvl -o map.png --frames 2,30");
    EXPECT_EQ(preview.status, 0);
    // Both fighters start at 1400: 1501 pixels at 4 a tick take 376 ticks, or 18.8 s. The moment
    // at 2 s is drawn, and the one past the end costs a notice but not the exit status.
    EXPECT_EQ(preview.err, "vantor-level: no frame at 30 s: the level ends after 18.8 s\n");

    std::set<std::string> after = folderContents();
    // A count of 1 proves the picture was written, and taking it out lets the rest be compared
    // with the earlier listing.
    EXPECT_EQ(after.erase("map.png"), 1u);
    EXPECT_EQ(after, before);
    EXPECT_EQ(readBytes("User/Userdata.usd"), "3\r\n10");
    // A PNG file starts with the byte 0x89, so the letters begin at index 1.
    EXPECT_EQ(readBytes("map.png").substr(1, 3), "PNG");
}
