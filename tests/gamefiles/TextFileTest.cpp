/*
 * Checks how text files are opened, read and saved on a real file system, and which error codes
 * and texts come out when that fails. The fixture gives each test a fresh working directory, so
 * the short relative names never meet files of another test. Failures are mostly compared as
 * numbers through fileErrorCode, where 0 stands for a call that went through. The error table is
 * driven by parameters, while locks, descriptor limits and I/O errors are staged with system calls
 * or HeldFile.
 */
#include "FileErrorCode.h"
#include "HeldFile.h"
#include "TempFolder.h"
#include "gamefiles/SaveFile.h"
#include "gamefiles/TextFile.h"
#include "platform/component/Error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

class TextFileTest : public testing::Test {
protected:
    // Members are destroyed in reverse order, so the file goes before the folder it was opened in
    // is removed.
    TempFolder folder;
    gamefiles::TextFile file;
};

TEST_F(TextFileTest, ClosingAClosedFileDoesNothing)
{
    file.close();
    writeBytes("a.txt", "1");
    file.openRead("a.txt");
    file.close();
    EXPECT_FALSE(file.isOpen());
    EXPECT_NO_THROW(file.close());
}

TEST_F(TextFileTest, ReadingAClosedFileIsAnError)
{
    EXPECT_NE(fileErrorCode([&] { file.readLine(); }), 0);
}

// Read whole or a few bytes at a time, so that CR LF pairs and the end mark
// fall across the edges of the buffer.
TEST_F(TextFileTest, BytesInMemoryReadLikeAFile)
{
    // The end mark and "after" must stay separate literals: in one literal the hex escape would
    // also take in the "af".
    const std::string bytes = "1\r\n" + std::string(70000, 'x') + "\r\n\r\na\rb\n\r\x1A" + "after";
    writeBytes("a.txt", bytes);
    // With 2 bytes at a time the opening "1\r\n" arrives as "1\r" and then "\n", which splits the
    // pair.
    for (const std::size_t chunk : std::initializer_list<std::size_t> { 0, 1, 2, 3, 7 }) {
        SCOPED_TRACE("chunk " + std::to_string(chunk));
        gamefiles::TextFile memory;
        memory.openBytes(bytes, chunk);
        // The fixture's file is still open from the round before, so each later round also relies
        // on openRead starting again from the top.
        file.openRead("a.txt");
        while (!file.atEnd()) {
            EXPECT_FALSE(memory.atEnd());
            EXPECT_EQ(memory.readLine(), file.readLine());
        }
        // The check inside the loop catches memory ending too early; this one catches lines left
        // over after the file has ended.
        EXPECT_TRUE(memory.atEnd());
        memory.close();
        EXPECT_FALSE(memory.isOpen());
    }
}

// One failing open or save: writing chooses saveFile over openRead, and name becomes part of the
// test's name, so it must be unique and made of letters, digits or underscores.
struct ErrorCase {
    std::string name;
    bool writing;
    std::string path;
    int code;
};

void PrintTo(const ErrorCase& c, std::ostream* out)
{
    *out << c.name;
}

class TextFileErrorTest : public TextFileTest, public testing::WithParamInterface<ErrorCase> {};

TEST_P(TextFileErrorTest, OpeningFailsWithTheGamesCodeAndChangesNothing)
{
    fs::create_directory("Folder");
    writeBytes("Plain", "plain");
    writeBytes("ReadOnly.txt", "kept");
    // A blocking open of a pipe for reading waits for a writer, and none ever comes here, so such
    // an open would hang the test instead of failing.
    ASSERT_EQ(::mkfifo("Pipe", 0666), 0);
    fs::permissions("ReadOnly.txt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    const ErrorCase& c = GetParam();
    const int code = fileErrorCode([&] {
        if (c.writing)
            gamefiles::saveFile(c.path, "new");
        else
            file.openRead(c.path);
    });
    EXPECT_EQ(code, c.code);
    EXPECT_FALSE(file.isOpen());

    // A refused save must leave no trace: no folder made on the way, no new file, and no old file
    // emptied before the error was found.
    EXPECT_FALSE(fs::exists("Missing"));
    EXPECT_FALSE(fs::exists("Folder/absent.txt"));
    EXPECT_TRUE(fs::is_directory("Folder"));
    EXPECT_EQ(readBytes("Plain"), "plain");
    EXPECT_EQ(readBytes("ReadOnly.txt"), "kept");
}

// Code 2 is for a path where just the last part is missing, 3 for one whose folder part is missing
// or is a plain file, as in Plain\file.txt. A folder opened as a file gives 5, the same as saving
// over a read-only file.
INSTANTIATE_TEST_SUITE_P(Codes, TextFileErrorTest,
    testing::Values(
        ErrorCase { "ReadMissingFile", false, "absent.txt", 2 },
        ErrorCase { "ReadMissingFileInFolder", false, "Folder\\absent.txt", 2 },
        ErrorCase { "ReadMissingFolder", false, "Missing\\file.txt", 3 },
        ErrorCase { "WriteMissingFolder", true, "Missing\\file.txt", 3 },
        ErrorCase { "ReadFileAsFolder", false, "Plain\\file.txt", 3 },
        ErrorCase { "WriteFileAsFolder", true, "Plain\\file.txt", 3 },
        ErrorCase { "ReadFolder", false, "Folder", 5 },
        ErrorCase { "WriteFolder", true, "Folder", 5 },
        ErrorCase { "WriteReadOnlyFile", true, "ReadOnly.txt", 5 },
        ErrorCase { "ReadNamedPipe", false, "Pipe", 102 },
        ErrorCase { "ReadDevice", false, "/dev/zero", 102 }),
    [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

TEST_F(TextFileTest, AnIoErrorWhileReadingIsNoAccessProblem)
{
    // The first page of the process's memory is never mapped: reading it is an I/O error.
    file.openRead("/proc/self/mem");
    // Caught here and not through fileErrorCode because the text is checked too; without
    // ADD_FAILURE a read that succeeded would pass unnoticed.
    try {
        file.readLine();
        ADD_FAILURE() << "nothing failed";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.code(), 100);
        EXPECT_STREQ(error.what(), "Disk read error");
    }
}

TEST_F(TextFileTest, TooManyOpenFiles)
{
    // Written before the limit drops, since writing needs a descriptor of its own.
    writeBytes("a.txt", "1");
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    // The undefined-behaviour sanitizer checks an error object's type the first
    // time it meets it, with a pipe; that pipe must not be needed once no
    // descriptor is left.
    EXPECT_EQ(fileErrorCode([] { throw platform::fileError(4); }), 4);
    // The lowest free descriptor becomes the first one over the limit.
    const int lowestFree = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit low = saved;
    // The limit is one more than the highest descriptor allowed: if 5 is the lowest free one, a
    // limit of 5 permits 0 to 4, which are all taken.
    low.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    // The result is kept and checked only after the old limit is back, so that reporting a failure
    // and removing the folder can open files again.
    const int code = fileErrorCode([&] { file.openRead("a.txt"); });
    ::setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(code, 4);
}

TEST_F(TextFileTest, ReadersShareAFileAndAWriterHasItAlone)
{
    writeBytes("shared.txt", "kept");
    {
        HeldFile reader("shared.txt", HeldFile::Mode::Reading);
        ASSERT_TRUE(reader.holding());
        EXPECT_EQ(fileErrorCode([&] { file.openRead("shared.txt"); }), 0);
        // The test's own reader is closed first, so that the 32 below can only come from the
        // HeldFile.
        file.close();
        EXPECT_EQ(fileErrorCode([&] { gamefiles::saveFile("shared.txt", "new"); }), 32);
        // The refused save must not have truncated the file before it found the file held.
        EXPECT_EQ(readBytes("shared.txt"), "kept");
    }
    {
        HeldFile writer("shared.txt", HeldFile::Mode::Writing);
        ASSERT_TRUE(writer.holding());
        EXPECT_EQ(fileErrorCode([&] { file.openRead("shared.txt"); }), 32);
        EXPECT_EQ(fileErrorCode([&] { gamefiles::saveFile("shared.txt", "new"); }), 32);
    }
    // Once the other process has let go, the file is free again.
    EXPECT_EQ(fileErrorCode([&] { gamefiles::saveFile("shared.txt", "new"); }), 0);
    EXPECT_EQ(readBytes("shared.txt"), "new");
}

TEST(FileError, TextsForTheCodes)
{
    const struct {
        int code;
        const char* text;
    } cases[] = {
        { 2, "File not found" },
        { 3, "Invalid filename" },
        { 4, "Too many open files" },
        { 5, "File access denied" },
        { 100, "Disk read error" },
        { 101, "Disk write error" },
        { 102, "Not a regular file" },
        { 32, "I/O error 32" },
        { 28, "I/O error 28" },
        { 0, "I/O error 0" },
    };
    // A code without a text of its own falls back to "I/O error" and its number, even for 0.
    for (const auto& c : cases) {
        const platform::Error error = platform::fileError(c.code);
        EXPECT_STREQ(error.what(), c.text);
        EXPECT_EQ(error.code(), c.code);
    }
}

} // namespace
