/*
 * Pins down how raw bytes are cut into lines: LF ends a line, CR is dropped wherever it stands,
 * and the byte 0x1A ends both the line and the file. A table covers the rules on tiny files, each
 * read until atEnd and then past it. Further tests take lines longer than a buffer, paths with
 * backslashes and reopening. Each test writes its input as exact bytes into a temporary folder
 * first, so no line end is translated on the way.
 */
#include "TempFolder.h"
#include "gamefiles/TextFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The bytes of a file and the lines they must give; an empty list means that atEnd holds before
// the first read.
struct Case {
    std::string name;
    std::string bytes;
    std::vector<std::string> lines;
};

std::string PrintName(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class TextLineTest : public testing::TestWithParam<Case> {
protected:
    TempFolder folder;
};

TEST_P(TextLineTest, CutsLinesUntilTheEndAndThenYieldsEmptyLines)
{
    const Case& c = GetParam();
    writeBytes("file.txt", c.bytes);

    gamefiles::TextFile file;
    file.openRead("file.txt");
    std::vector<std::string> lines;
    while (!file.atEnd())
        lines.push_back(file.readLine());
    EXPECT_EQ(lines, c.lines);

    // Done twice to show that reading past the end changes nothing: it neither throws nor leaves
    // the end state.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(file.readLine(), "");
        EXPECT_TRUE(file.atEnd());
    }
    file.close();
}

// Where a digit follows the mark the literal is split, or the hex escape would swallow it.
// BytesUnchanged gives its length, 8 bytes in and 7 out without the LF, because the zero byte
// inside would otherwise cut the string short.
INSTANTIATE_TEST_SUITE_P(Rules, TextLineTest,
    testing::Values(
        Case { "CrLf", "12\r\n-3\r\n", { "12", "-3" } },
        Case { "LfOnly", "12\n-3\n", { "12", "-3" } },
        Case { "NoFinalLineEnd", "12\r\n-3", { "12", "-3" } },
        Case { "LoneCrIsDropped", "1\r2\r3\r", { "123" } },
        Case { "CrBeforeCrLf", "1\r\r\n2", { "1", "2" } },
        Case { "BlankLines", "\r\n\n\r\n", { "", "", "" } },
        Case { "EmptyFile", "", {} },
        Case { "MarkEndsLineAndFile", "1\n2\x1A" "3\n4\n", { "1", "2" } },
        Case { "MarkAtLineStart", "1\n\x1A" "2\n", { "1" } },
        Case { "MarkAtEnd", "1\r\n2\r\n\x1A", { "1", "2" } },
        Case { "MarkAlone", "\x1A", {} },
        Case { "CrBeforeMark", "7\r\x1A", { "7" } },
        Case { "BytesUnchanged", std::string("\xD0\x9F\xFF\0\t z\n", 8), { std::string("\xD0\x9F\xFF\0\t z", 7) } }),
    PrintName);

class TextFileReadingTest : public testing::Test {
protected:
    TempFolder folder;
};

// Lines far longer than any read buffer, with line ends and CRs at every
// distance from the buffer's edges.
TEST_F(TextFileReadingTest, LongLinesAcrossBufferEdges)
{
    std::string longLine;
    for (int i = 0; i < 300000; ++i)
        longLine += static_cast<char>('a' + i % 26);
    std::string bytes;
    std::vector<std::string> expected;
    // The first line's 65535 letters make its first CR the 65536th byte of the file, so a reader
    // filling 64 KiB at a time would find the second CR and the LF in its next fill.
    for (std::size_t length : { std::size_t { 65535 }, std::size_t { 65536 }, std::size_t { 1 }, std::size_t { 300000 } }) {
        bytes += longLine.substr(0, length) + "\r\r\n";
        expected.push_back(longLine.substr(0, length));
    }
    // The last line has a CR before and after it and is ended by the mark alone; neither CR may
    // show up in it, nor anything after the mark.
    bytes += "\r" + longLine + "\r\x1A" "ignored";
    expected.push_back(longLine);
    writeBytes("long.txt", bytes);

    gamefiles::TextFile file;
    file.openRead("long.txt");
    std::vector<std::string> lines;
    while (!file.atEnd())
        lines.push_back(file.readLine());
    // The counts must agree before the loop indexes both lists; comparing line by line then names
    // the line that differs.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
}

TEST_F(TextFileReadingTest, ReadingWithoutAskingForTheEndGoesOnWithEmptyLines)
{
    writeBytes("file.txt", "5");
    gamefiles::TextFile file;
    file.openRead("file.txt");
    EXPECT_EQ(file.readLine(), "5");
    EXPECT_EQ(file.readLine(), "");
    EXPECT_EQ(file.readLine(), "");
}

TEST_F(TextFileReadingTest, BackslashesInThePathSeparateFolders)
{
    std::filesystem::create_directories("Levels/Deep");
    writeBytes("Levels/Deep/a.lvl", "9");
    gamefiles::TextFile file;
    file.openRead("Levels\\Deep\\a.lvl");
    EXPECT_EQ(file.readLine(), "9");
}

TEST_F(TextFileReadingTest, ReopeningStartsAfresh)
{
    writeBytes("a.txt", "a1\na2\n");
    writeBytes("b.txt", "b1\n");
    gamefiles::TextFile file;
    file.openRead("a.txt");
    EXPECT_EQ(file.readLine(), "a1");
    // The line "a2" is still unread here, so anything buffered from the first file has to be
    // thrown away.
    file.openRead("b.txt");
    EXPECT_EQ(file.readLine(), "b1");
    EXPECT_TRUE(file.atEnd());
}

} // namespace
