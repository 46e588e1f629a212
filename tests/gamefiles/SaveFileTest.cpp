/*
 * Checks that saveFile replaces a file's content as a whole or leaves the old content alone. The
 * fixture puts old bytes at FilePath; a test sets up links, modes, holders or failing calls, saves
 * through saveReporting and then compares the box text, the bytes and the list of names. Failures
 * are injected by swapping functions in SaveCalls. Two tests do their saving in child processes:
 * one lowers the file size limit, the other is killed in the middle of its work.
 */
#include "ChildWithFileSizeLimit.h"
#include "FileErrorCode.h"
#include "HeldFile.h"
#include "TempFolder.h"
#include "gamefiles/Progress.h"
#include "gamefiles/SaveFile.h"
#include "platform/component/Application.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <filesystem>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using gamefiles::saveFile;
using gamefiles::SaveCalls;

namespace {

const char* const FilePath = "User/Userdata.usd";
const std::string OldBytes = "7\r\n3";
const std::string NewBytes = "1\r\n10";

// Every name below the working folder.
std::vector<std::string> allEntries()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator("."))
        names.push_back(entry.path().lexically_relative(".").string());
    std::sort(names.begin(), names.end());
    return names;
}

const std::vector<std::string> OnlyTheFile { "User", "User/Userdata.usd" };

// The struct keyword is needed because the function stat hides the type of that name. If the call
// fails, the test is marked failed and zeroes come back.
struct stat statusOf(const char* path)
{
    struct stat status {};
    EXPECT_EQ(::stat(path, &status), 0) << path;
    return status;
}

class SaveFileTest : public testing::Test {
protected:
    SaveFileTest()
    {
        fs::create_directory("User");
        writeBytes(FilePath, OldBytes);
    }

    // Saves as an event handler would and returns the error box's text, if any.
    std::string saveReporting(const SaveCalls& calls = SaveCalls::system())
    {
        // Tests save more than once, and a box from an earlier save must not be counted again.
        backend.clearBoxes();
        // An exception from the save ends up as an error box here. The name has a backslash while
        // the checks use FilePath, so both must lead to the same file.
        application.deliver([&] { saveFile("User\\Userdata.usd", NewBytes, calls); });
        if (backend.boxes().empty())
            return "";
        EXPECT_EQ(backend.boxes().size(), 1u);
        EXPECT_EQ(backend.boxes()[0].kind, platform::BoxKind::Error);
        return backend.boxes()[0].text;
    }

    TempFolder folder;
    platform::HeadlessBackend backend;
    platform::Application application { backend, "Projectkelmor" };
};

TEST_F(SaveFileTest, ANewFileTakesTheOldOnesPlaceWithItsMode)
{
    // Under the common umask 022, 0666 and 0620 would come out as 0644 and 0600, so they show that
    // the old mode is kept and not just requested at creation.
    for (const mode_t mode : { 0644, 0600, 0666, 0620 }) {
        ::chmod(FilePath, mode);
        const ino_t before = statusOf(FilePath).st_ino;
        EXPECT_EQ(saveReporting(), "");
        EXPECT_EQ(readBytes(FilePath), NewBytes);
        const struct stat after = statusOf(FilePath);
        // Old and new file exist side by side until the swap, so their inode numbers must differ.
        EXPECT_NE(after.st_ino, before) << "written in place";
        EXPECT_EQ(after.st_mode & 07777, mode);
        EXPECT_EQ(allEntries(), OnlyTheFile);
    }
}

TEST_F(SaveFileTest, AMissingFileIsCreated)
{
    fs::remove(FilePath);
    // Fixes the result of creation: 0666 less 022 is 0644. The earlier mask is put back after the
    // save.
    const mode_t mask = ::umask(022);
    EXPECT_EQ(saveReporting(), "");
    ::umask(mask);
    EXPECT_EQ(readBytes(FilePath), NewBytes);
    EXPECT_EQ(statusOf(FilePath).st_mode & 07777, 0644u);
    EXPECT_EQ(allEntries(), OnlyTheFile);
}

TEST_F(SaveFileTest, ALinkedFileIsWrittenInPlace)
{
    // A symbolic link stays a link to the same file, and other names of a
    // file see the new bytes too.
    fs::rename(FilePath, "User/real.usd");
    fs::create_symlink("real.usd", FilePath);
    fs::create_hard_link("User/real.usd", "User/other.usd");
    // Longer than the new bytes, so a write in place that did not cut the file would leave a tail.
    writeBytes("User/real.usd", "123456789\r\n99\r\n");

    EXPECT_EQ(saveReporting(), "");
    EXPECT_TRUE(fs::is_symlink(FilePath));
    EXPECT_EQ(readBytes("User/real.usd"), NewBytes);
    EXPECT_EQ(readBytes("User/other.usd"), NewBytes);
    EXPECT_EQ(allEntries(), (std::vector<std::string> { "User", "User/Userdata.usd", "User/other.usd", "User/real.usd" }));

    fs::remove(FilePath);
    // Now FilePath is a plain file with two names. Replacing it would part it from real.usd, so
    // the second name alone has to force writing in place.
    fs::rename("User/other.usd", FilePath);
    writeBytes(FilePath, OldBytes);
    EXPECT_EQ(saveReporting(), "");
    EXPECT_EQ(readBytes("User/real.usd"), NewBytes);

    // A link to a file not yet there makes the file where it points.
    fs::remove_all("User");
    fs::create_directory("User");
    fs::create_symlink("made.usd", FilePath);
    EXPECT_EQ(saveReporting(), "");
    EXPECT_TRUE(fs::is_symlink(FilePath));
    EXPECT_EQ(readBytes("User/made.usd"), NewBytes);
}

TEST_F(SaveFileTest, AFolderThatCannotBeWrittenGetsTheBytesInPlace)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes every folder";
    fs::permissions("User", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(saveReporting(), "");
    // Without the write bit nothing in the folder could be deleted afterwards.
    fs::permissions("User", fs::perms::owner_all);
    EXPECT_EQ(readBytes(FilePath), NewBytes);
    EXPECT_EQ(allEntries(), OnlyTheFile);
}

// Who else has the file open while the save is tried.
enum class Other {
    Nobody,
    GameReading,
    UtilityWriting,
    // Opening a pipe for writing without waiting fails while nobody reads it, so a reader takes
    // the save past that point.
    PipeReader,
};

struct RefusalCase {
    std::string name;
    std::function<void()> prepare;
    Other other;
    std::string box;
};

void PrintTo(const RefusalCase& c, std::ostream* out)
{
    *out << c.name;
}

class SaveRefusalTest : public SaveFileTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(SaveRefusalTest, ChangesNothing)
{
    const RefusalCase& c = GetParam();
    c.prepare();
    const std::vector<std::string> entries = allEntries();
    // Other kinds are not read: a pipe without a writer would block the test.
    const std::string bytes = fs::is_regular_file(FilePath) ? readBytes(FilePath) : "";
    {
        // Empty for the cases without a holder; the block ends the hold before the file is read
        // again.
        std::optional<HeldFile> held;
        if (c.other == Other::GameReading || c.other == Other::UtilityWriting) {
            held.emplace(FilePath, c.other == Other::GameReading ? HeldFile::Mode::Reading : HeldFile::Mode::Writing);
            ASSERT_TRUE(held->holding());
        }
        // Non-blocking, since a plain open would wait for a writer.
        const int pipeReader = c.other == Other::PipeReader ? ::open(FilePath, O_RDONLY | O_NONBLOCK) : -1;
        EXPECT_EQ(saveReporting(), c.box);
        if (pipeReader >= 0)
            ::close(pipeReader);
    }
    EXPECT_EQ(allEntries(), entries);
    if (fs::is_regular_file(FilePath)) {
        EXPECT_EQ(readBytes(FilePath), bytes);
    }
}

void makePipe()
{
    fs::remove(FilePath);
    ::mkfifo(FilePath, 0666);
}

// Writes to /dev/full fail for lack of space, so the expected box shows that the refusal comes
// before a write.
INSTANTIATE_TEST_SUITE_P(Refusals, SaveRefusalTest,
    testing::Values(
        RefusalCase { "ReadOnlyEvenForRoot", [] { fs::permissions(FilePath, fs::perms::owner_read | fs::perms::others_read); },
            Other::Nobody, "File access denied." },
        RefusalCase { "HeldByTheGame", [] {}, Other::GameReading, "I/O error 32." },
        RefusalCase { "HeldByTheUtility", [] {}, Other::UtilityWriting, "I/O error 32." },
        RefusalCase { "FolderInItsPlace", [] { fs::remove(FilePath); fs::create_directory(FilePath); }, Other::Nobody,
            "File access denied." },
        RefusalCase { "NamedPipe", makePipe, Other::Nobody, "Not a regular file." },
        RefusalCase { "NamedPipeWithAReader", makePipe, Other::PipeReader, "Not a regular file." },
        RefusalCase { "Device", [] { fs::remove(FilePath); fs::create_symlink("/dev/full", FilePath); }, Other::Nobody,
            "Not a regular file." },
        RefusalCase { "NoUserFolder", [] { fs::remove_all("User"); }, Other::Nobody, "Invalid filename." }),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

struct FailureCase {
    std::string name;
    // Bytes the writes let through before they fail; -1 when none fails.
    int writtenBeforeFailure;
    // Which sync fails (1 the new file's, 2 the folder's); 0 for none.
    int failingSync;
    int error;
    std::string box;
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class SaveFailureTest : public SaveFileTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(SaveFailureTest, LeavesTheOldBytesAndNoNewFile)
{
    const FailureCase& c = GetParam();
    SaveCalls calls = SaveCalls::system();
    std::size_t written = 0;
    calls.pwrite = [&](int fd, const void* data, std::size_t size, off_t offset) -> ssize_t {
        if (c.writtenBeforeFailure < 0)
            return ::pwrite(fd, data, size, offset);
        // A write stops short at the limit, the next one fails.
        const auto limit = static_cast<std::size_t>(c.writtenBeforeFailure);
        // With a limit of 3, the first call writes 3 of the 5 bytes and the second finds written
        // at 3 and fails. A limit of 0 fails at once.
        if (written >= limit) {
            errno = c.error;
            return -1;
        }
        const ssize_t count = ::pwrite(fd, data, std::min(size, limit - written), offset);
        written += static_cast<std::size_t>(count);
        return count;
    };
    int syncs = 0;
    calls.fsync = [&](int fd) {
        // The first call counts as 1, so a failingSync of 0 matches none.
        if (++syncs == c.failingSync) {
            errno = c.error;
            return -1;
        }
        return ::fsync(fd);
    };
    EXPECT_EQ(saveReporting(calls), c.box);
    // The folder is synced after the new file has taken the old one's place, so that failure alone
    // leaves the new bytes.
    EXPECT_EQ(readBytes(FilePath), c.failingSync == 2 ? NewBytes : OldBytes);
    EXPECT_EQ(allEntries(), OnlyTheFile);

    // The file is free again and the next save goes through.
    EXPECT_EQ(saveReporting(), "");
    EXPECT_EQ(readBytes(FilePath), NewBytes);
}

// EIO has a text of its own; the other errors show their number, which is Linux's value of the
// constant.
INSTANTIATE_TEST_SUITE_P(Failures, SaveFailureTest,
    testing::Values(
        FailureCase { "WriteFailsPartWay", 2, 0, EIO, "Disk write error." },
        FailureCase { "DiskFullPartWay", 3, 0, ENOSPC, "I/O error 28." },
        FailureCase { "QuotaAtOnce", 0, 0, EDQUOT, "I/O error 122." },
        FailureCase { "SyncFails", -1, 1, EIO, "Disk write error." },
        // The new bytes are in place, but the save cannot promise they last.
        FailureCase { "FolderSyncFails", -1, 2, EIO, "Disk write error." }),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(SaveFileTest, AFileSizeLimitBelowTheNewBytesLeavesTheOldOnes)
{
    // Three bytes go through, the fourth would pass the limit. The limit's
    // signal would end the child if the save let it.
    const std::string box = inChildWithFileSizeLimit(3, [&] {
        // The child works on a copy of backend, so the text has to travel back as the return
        // value.
        backend.clearBoxes();
        application.deliver([] { gamefiles::SaveProgress(1, 10); });
        return backend.boxes().empty() ? std::string("no box") : backend.boxes()[0].text;
    });
    EXPECT_EQ(box, "I/O error 27.");
    EXPECT_EQ(readBytes(FilePath), OldBytes);
    EXPECT_EQ(allEntries(), OnlyTheFile);
}

TEST_F(SaveFileTest, ASaveKilledAtAnyMomentLeavesOneWholeContent)
{
    const std::string first = "1\r\n10";
    // The lengths differ, 5 and 21 bytes, so a cut or mixed content matches neither.
    const std::string second = "123456789\r\n1000000000";
    writeBytes(FilePath, first);
    // A fixed seed gives the same delays every time, though not the same point in the save.
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> delay(0, 3000);
    for (int run = 0; run < 300; ++run) {
        const pid_t child = ::fork();
        if (child == 0) {
            for (int i = 0;; ++i) {
                try {
                    // Alternating keeps the content changing. An error ends the child with status
                    // 1, which the check below tells from a kill.
                    saveFile(FilePath, i % 2 == 0 ? second : first);
                } catch (...) {
                    ::_exit(1);
                }
            }
        }
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself in run " << run;
        // Only the bytes are checked: a kill leaves no chance to remove a half-made new file.
        const std::string bytes = readBytes(FilePath);
        ASSERT_TRUE(bytes == first || bytes == second) << "run " << run << " left \"" << bytes << "\"";
    }
}

} // namespace
