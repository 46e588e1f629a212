/*
 * Gives the level check files with known contents and compares its report with a table. cases()
 * pairs the bytes of each file with the expected status, message count and findings; the
 * parameterised test writes them to level.lvl, has them checked with a GameRun and compares the
 * findings in order. Status 0 stands for no findings or warnings alone, 1 for a file with an
 * error. A second test covers paths that cannot be read as a level, where the status is 2 and the
 * findings stay empty.
 */
#include "LevelText.h"
#include "TempFolder.h"

#include "autopilot/GameRun.h"
#include "leveltool/LevelCheck.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

// What the check makes of a file is what the game's loader did with it: the
// bad-number messages it counts are the ones the game showed.

using leveltool::CheckReport;
using leveltool::Finding;

namespace {

// Lines count from 1. The text is only a piece of the finding's wording, so a row can leave out
// the rest.
struct Expected {
    std::size_t line;
    Finding::Kind kind;
    std::string says;
};

// The name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation. The message count can differ from the number of findings: two blank lines after the
// last enemy give three findings but ten messages, one for each field.
struct Case {
    const char* name;
    std::string bytes;
    int status;
    std::size_t gameMessages;
    std::vector<Expected> findings;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of dumping the
// object's bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

constexpr auto Error = Finding::Kind::Error;
constexpr auto Warning = Finding::Kind::Warning;

std::vector<std::string> threeFighters()
{
    return linesOf({ fighter(), fighter(), fighter() });
}

// The line number is 1-based, as in the findings. The lines are a copy, so calls can be nested to
// change several of them; at() throws for a number outside the file, 0 included.
std::vector<std::string> with(std::vector<std::string> lines, std::size_t line, std::string text)
{
    lines.at(line - 1) = std::move(text);
    return lines;
}

std::vector<Case> cases()
{
    const auto three = threeFighters();
    std::vector<Record> hundredAndOne(101, fighter());
    Record lastStandsStill = fighter();
    lastStandsStill[0] = "1000";
    lastStandsStill[4] = "0";
    Record neverComes = fighter();
    neverComes[0] = "5000";
    neverComes[4] = "3";
    Record harmless = fighter();
    harmless[2] = "0";
    harmless[3] = "9";
    harmless[7] = "-5";
    Record wideNumbers = fighter();
    // Neither value fits in eight bits: 300 - 256 = 44, which is no enemy picture either, and -1
    // becomes 255. The Frame line therefore gives two warnings.
    wideNumbers[3] = "300";
    wideNumbers[6] = "-1";

    return {
        { "Clean", fileText(three), 0, 0, {} },
        { "CleanWithoutLastLineEnd", fileText(three).substr(0, fileText(three).size() - 2), 0, 0, {} },
        { "CleanInLfAndHex", "$578\n x12C\n+50\n6\n-4\n0\n1\n5\n2\n0x28\n", 0, 0, {} },
        { "ThreeBadLines", fileText(with(with(with(three, 5, "-4 "), 13, "1.5"), 30, "abc")), 1, 3,
            { { 5, Error, "SpeedX of enemy 1: \"-4 \" is not a number; the game shows its bad-number message and stores 4" },
                { 13, Error, "Health of enemy 2: \"1.5\" is not a number; the game shows its bad-number message and stores 1" },
                { 30, Error, "FireInterval of enemy 3: \"abc\" is not a number; the game shows its bad-number message and stores 0" } } },
        { "EmptyLine", fileText(with(three, 2, "")), 1, 1, { { 2, Error, "Y of enemy 1: an empty line is not a number" } } },
        { "BinaryBytesAreShownEscaped", fileText(with(three, 1, std::string("7\0\xFF", 3))), 1, 1,
            { { 1, Error, "X of enemy 1: \"7\\x00\\xFF\" is not a number; the game shows its bad-number message and stores 7" } } },
        { "EmptyFile", "", 1, 10, { { 1, Error, "the file holds no line" } } },
        { "FileEndsInsideARecord", fileText(std::vector<std::string>(three.begin(), three.begin() + 25)), 1, 5,
            { { 25, Error, "the file ends before enemy 3 is complete: SpeedY to FireInterval have no lines; "
                           "the game shows its bad-number message for each of the 5 and stores 0" } } },
        { "TwoBlankLinesStartAnEnemy", fileText(three) + "\r\n\r\n", 1, 10,
            { { 31, Error, "X of enemy 4: an empty line" }, { 32, Error, "Y of enemy 4: an empty line" },
                { 32, Error, "Health to FireInterval have no lines; the game shows its bad-number message for each of the 8 "
                             "and stores 0 (two or more lines after the last enemy start another one" } } },
        { "OneLineMoreIsIgnored", fileText(three) + "7\r\n", 0, 0, { { 31, Warning, "the line after the last enemy is read and ignored" } } },
        { "BytesAfterCtrlZ", fileText(three) + "\x1A" + "1\r\n2\r\n", 0, 0,
            { { 31, Warning, "the game stops reading at the Ctrl-Z (byte 0x1A) here: the 6 bytes after it are never read" } } },
        { "CtrlZInsideALine", fileText(three).substr(0, fileText(three).size() - 2) + "\x1A" + "junk", 0, 0,
            { { 30, Warning, "the 4 bytes after it are never read" } } },
        { "CtrlZAsTheLastByte", fileText(three) + "\x1A", 0, 0, {} },
        { "MoreThanAHundredEnemies", fileText(linesOf(hundredAndOne)), 0, 0,
            { { 1001, Warning, "the game reads 100 enemies at most: this line and the rest of the file are ignored" } } },
        { "LevelThatNeverEnds", fileText(linesOf({ fighter(), lastStandsStill })), 0, 0,
            { { 15, Warning, "enemy 2 never leaves the screen: its SpeedX is 0" },
                { 15, Warning, "the level never ends: its last enemy, enemy 2, does not fly left" } } },
        { "EnemyThatNeverComes", fileText(linesOf({ neverComes, fighter() })), 0, 0,
            { { 1, Warning, "enemy 1 never reaches the screen: it starts at x 5000 and flies right" } } },
        { "HarmlessEnemy", fileText(linesOf({ harmless })), 0, 0,
            { { 3, Warning, "health 0: enemy 1 is destroyed at its first tick" },
                { 4, Warning, "picture 9 is not one of the enemy pictures 0-7: enemy 1 flies unseen" },
                { 8, Warning, "shot damage -5 heals the ship" } } },
        { "EightBitFields", fileText(linesOf({ wideNumbers })), 0, 0,
            { { 4, Warning, "Frame 300 is kept as its low 8 bits, 44" },
                { 4, Warning, "picture 44 is not one of the enemy pictures 0-7" },
                { 7, Warning, "TrackSpeed -1 is kept as its low 8 bits, 255" } } },
    };
}

class LevelCheck : public ::testing::TestWithParam<Case> {
protected:
    // Declared before the run, so it is made first and destroyed last.
    TempFolder folder;
    GameRun run;
};

} // namespace

TEST_P(LevelCheck, ReportsWhatTheGameDoesWithTheFile)
{
    const Case& c = GetParam();
    writeBytes("level.lvl", c.bytes);
    const CheckReport report = leveltool::checkLevelFile(run, "level.lvl");

    EXPECT_EQ(report.failure, "");
    EXPECT_EQ(report.status(), c.status);
    EXPECT_EQ(report.gameMessages, c.gameMessages);
    // A different count must end the test here, as the loop below indexes both lists with the same
    // i. The lambda runs only on failure, to list what was found.
    ASSERT_EQ(report.findings.size(), c.findings.size()) << [&] {
        std::string all;
        for (const Finding& f : report.findings)
            all += leveltool::formatFinding("level.lvl", f) + "\n";
        return all;
    }();
    for (std::size_t i = 0; i < c.findings.size(); ++i) {
        EXPECT_EQ(report.findings[i].line, c.findings[i].line) << i;
        EXPECT_EQ(report.findings[i].kind, c.findings[i].kind) << i;
        EXPECT_NE(report.findings[i].text.find(c.findings[i].says), std::string::npos) << report.findings[i].text;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, LevelCheck, ::testing::ValuesIn(cases()),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(LevelCheckFailures, FilesThatCannotBeReadAreNamedWithTheGamesTexts)
{
    TempFolder folder;
    GameRun run;
    std::filesystem::create_directory("folder.lvl");
    // Opening a pipe for reading normally blocks until there is a writer, so a check that simply
    // opened this one would hang.
    ASSERT_EQ(::mkfifo("pipe.lvl", 0600), 0);
    // A sparse file: larger than any level without taking the disk.
    std::filesystem::resize_file((writeBytes("huge.lvl", "1"), "huge.lvl"), 64u << 20);

    const struct {
        const char* path;
        const char* failure;
    } table[] = {
        { "missing.lvl", "File not found." },
        { "nowhere/level.lvl", "Invalid filename." },
        { "folder.lvl", "File access denied." },
        { "pipe.lvl", "not a level file: it is a named pipe" },
        { "huge.lvl", "not a level file: 67108864 bytes is more than any level holds" },
    };
    for (const auto& row : table) {
        const CheckReport report = leveltool::checkLevelFile(run, row.path);
        // Only the start is compared, so a failure may go on after the expected text.
        EXPECT_EQ(report.failure.substr(0, std::string(row.failure).size()), row.failure) << row.path;
        EXPECT_EQ(report.status(), 2) << row.path;
        EXPECT_TRUE(report.findings.empty()) << row.path;
    }
}
