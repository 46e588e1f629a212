/*
 * Tests how finished replays are named, where they are stored, how many stay and what happens if
 * storing fails. The tests pass in fixed times and their own environment lookup, so neither the
 * clock nor the player's real data folder decides a result. Files go into a temporary folder,
 * which is then inspected by name and content.
 */
#include "ReplayRuns.h"

#include "replay/ReplayFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <sstream>

// Replays are kept in the player's data folder, named by time and level;
// the newest ones stay, and a replay that cannot be kept never stops play.

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::chrono::system_clock::time_point Moment { 1766019930123ms }; // 2025-12-18 01:05:30.123 UTC

std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace

TEST(ReplayFolder, NamesSortByTimeAndTellTheLevel)
{
    EXPECT_EQ(replay::replayFileName(Moment, 3), "2025-12-18_01-05-30.123_level-3.replay");
    EXPECT_LT(replay::replayFileName(Moment, 10), replay::replayFileName(Moment + 1ms, 2));
    // The milliseconds carry over: 30.123 plus 0.999 gives 31.122, which must sort just before
    // 31.123.
    EXPECT_LT(replay::replayFileName(Moment + 999ms, 1), replay::replayFileName(Moment + 1s, 1));
    EXPECT_TRUE(replay::isReplayName(replay::replayFileName(Moment, -7)));
    // The last three differ from a valid name in one spot: no level number, a trailing tilde, a
    // blank in place of the underscore. Files with such names do not count as replays.
    for (const char* other : { "notes.txt", "my-best.replay", "2025-12-18_01-05-30.123_level-.replay",
                               "2025-12-18_01-05-30.123_level-3.replay~", "2025-12-18 01-05-30.123_level-3.replay" })
        EXPECT_FALSE(replay::isReplayName(other)) << other;
}

TEST(ReplayFolder, TheFolderFollowsXdgDataHome)
{
    auto environment = [](const char* name) -> std::optional<std::string> {
        if (std::string(name) == "XDG_DATA_HOME")
            return "/data/home";
        return std::nullopt;
    };
    EXPECT_EQ(replay::replayFolder(environment), fs::path("/data/home/vantor/replays"));
}

TEST(ReplayFolder, TheNewestFiftyAreKeptAndNothingElseIsTouched)
{
    TempFolder folder;
    const fs::path replays = folder.path() / "data" / "vantor" / "replays";
    fs::create_directories(replays);
    writeBytes(replays / "notes.txt", "mine");
    writeBytes(replays / "my-best.replay", "mine too");
    std::vector<fs::path> kept;
    for (int i = 0; i < 55; ++i)
        kept.push_back(replay::keepReplay(replays, "replay " + std::to_string(i) + "\n", Moment + i * 1s, 1 + i % 10));
    const std::set<std::string> names = namesIn(replays);
    // The 2 stands for the player's own files, which neither count towards the limit nor get
    // removed.
    EXPECT_EQ(names.size(), replay::ReplaysKept + 2);
    EXPECT_TRUE(names.contains("notes.txt"));
    EXPECT_TRUE(names.contains("my-best.replay"));
    for (int i = 0; i < 55; ++i)
        EXPECT_EQ(fs::exists(kept[i]), i >= 5) << kept[i];
    EXPECT_EQ(readBytes(kept.back()), "replay 54\n");

    // Two levels stopped in the same millisecond keep both.
    const fs::path again = replay::keepReplay(replays, "same moment\n", Moment + 54s, 5);
    // The last replay of the loop had i = 54, thus the same moment and level 1 + 54 % 10 = 5. Both
    // would get the same plain name, so the second must go to another path rather than overwrite
    // the first.
    EXPECT_NE(again, kept.back());
    EXPECT_EQ(readBytes(kept.back()), "replay 54\n");
}

TEST(ReplayFolder, AReplayThatCannotBeKeptIsOneLineAndNothingMore)
{
    TempFolder folder;
    // A plain file called "data" stands where the data folder is looked for, so no folder can be
    // created beneath it.
    writeBytes("data", "a file where the folder would be");
    auto environment = [&](const char* name) -> std::optional<std::string> {
        if (std::string(name) == "XDG_DATA_HOME")
            return (folder.path() / "data").string();
        return std::nullopt;
    };
    replay::Replay replay;
    replay.version = "1";
    std::ostringstream errors;
    EXPECT_NO_THROW(replay::keepInReplayFolder(replay, errors, environment));
    const std::string said = errors.str();
    EXPECT_EQ(said.find("ProjectVantor: the replay of this level is not kept: "), 0u) << said;
    // Exactly one line end means the player gets a single line, however the failure came about.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(readBytes("data"), "a file where the folder would be");
}
