// The progress-file code of the two programs, run in two processes at once:
// this test's process saves as the repair utility does while another process
// reads as the game does.

#include "ReaderProcess.h"
#include "WorkingFolder.h"
#include "gamefiles/Progress.h"
#include "gamefiles/SaveFile.h"
#include "gamefiles/TextFile.h"
#include "platform/component/Error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path ProgressFile = "User/Userdata.usd";

class ProgressAcrossProcesses : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directory("User");
        writeBytes(ProgressFile, "4\r\n10");
    }

    WorkingFolder folder;
};

TEST_F(ProgressAcrossProcesses, ASaveWhileTheGameReadsFailsWith32AndChangesNothing)
{
    ReaderProcess game;
    ASSERT_EQ(game.firstLine(), "holding");

    try {
        gamefiles::SaveProgress(1, 10);
        ADD_FAILURE() << "the save went through while the game held the file";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.code(), 32);
        EXPECT_STREQ(error.what(), "I/O error 32");
    }
    EXPECT_EQ(readBytes(ProgressFile), "4\r\n10");

    // Reading is shared: another reader is let in meanwhile.
    gamefiles::TextFile reader;
    ASSERT_NO_THROW(reader.openRead(gamefiles::ProgressFileName));
    EXPECT_EQ(reader.readLine(), "4");
    reader.close();

    EXPECT_EQ(game.finish(), "level 4 of 10\n");
    EXPECT_EQ(game.exitStatus(), 0);

    gamefiles::SaveProgress(1, 10);
    EXPECT_EQ(readBytes(ProgressFile), "1\r\n10");
}

TEST_F(ProgressAcrossProcesses, TheGameCannotReadAtAnyMomentOfASave)
{
    // The game tries to read while the new bytes are written, while they are
    // synced, and once the new file has taken the old one's name.
    std::vector<std::string> readerSaw;
    const auto gameReads = [&] {
        ReaderProcess game;
        readerSaw.push_back(game.firstLine());
        game.finish();
    };
    gamefiles::SaveCalls calls = gamefiles::SaveCalls::system();
    calls.pwrite = [&](int fd, const void* data, std::size_t size, off_t offset) {
        gameReads();
        return ::pwrite(fd, data, size, offset);
    };
    calls.fsync = [&](int fd) {
        gameReads();
        return ::fsync(fd);
    };
    gamefiles::saveFile(gamefiles::ProgressFileName, "1\r\n10", calls);

    EXPECT_EQ(readerSaw, std::vector<std::string>(3, "I/O error 32"));
    EXPECT_EQ(readBytes(ProgressFile), "1\r\n10");
    ReaderProcess game;
    EXPECT_EQ(game.firstLine(), "holding");
    EXPECT_EQ(game.finish(), "level 1 of 10\n");
}

} // namespace
