/*
 * Tests the text form of a replay, from writing and reading it to deciding whether it can play
 * here. One small valid replay serves as the base; most of the bad inputs are that replay's text
 * with a single spot changed, so each refusal can be traced to one cause. The later tests alter
 * the level file on disk or offer paths that are no ordinary replay. A ShippedFolder has to exist
 * before the small replay is built, since its hash is taken from the level file in the working
 * folder.
 */
#include "ReplayRuns.h"

#include "platform/component/Error.h"
#include "replay/Playable.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

// Whatever the bytes, the reader gives a replay or one line saying what is
// wrong with them; a replay that cannot play here says why.

namespace {

using Kind = HandlerEvent::Kind;

// A small replay as the recorder writes one: a second of play with a key held.
replay::Replay smallReplay()
{
    replay::Replay replay;
    replay.version = replay::gameVersion();
    replay.levelFileHash = replay::levelFileHash(1);
    replay.start.level = 1;
    replay.start.levelCount = 10;
    replay.start.ship.Health = 100;
    replay.start.timers = { true, true, false, false };
    replay.events.push_back({ 10, { Kind::KeyDown, platform::KeyRight, platform::ShiftDown } });
    // Exactly TicksPerHash ticks make exactly one world hash due, the one pushed below. With
    // another number of ticks or hashes the reader could refuse the text as having a hash missing
    // or one where none is due.
    for (int t = 1; t <= replay::TicksPerHash; ++t)
        replay.events.push_back({ 50 * t, { Kind::SpaceTimer } });
    replay.events.push_back({ 1001, { .kind = Kind::KeyboardLost, .loss = platform::KeyboardLoss::OwnBox } });
    replay.worldHashes.push_back(0x0123456789abcdefu);
    return replay;
}

// Only the first occurrence is changed, so replacing "\n" by "\r\n" touches just the end of the
// first line. If `from` is not found, the test is marked failed and the text comes back unchanged,
// which keeps a stale case from passing unnoticed.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Returns the reader's message, or "(read)" if the bytes were accepted. No case expects that text,
// so a bad file that is read fails its case. An exception of another type is not caught here and
// fails the test.
std::string readingError(const std::string& bytes)
{
    try {
        replay::readReplay(bytes);
    } catch (const platform::Error& e) {
        return e.what();
    }
    return "(read)";
}

} // namespace

TEST(ReplayFile, ReadsBackWhatItWrites)
{
    ShippedFolder folder;
    const replay::Replay written = smallReplay();
    const std::string text = replay::replayText(written);
    const replay::Replay read = replay::readReplay(text);
    // Equal text alone would not reveal a field that is neither written nor read, so the events
    // and hashes are also compared with the originals below.
    EXPECT_EQ(replay::replayText(read), text);
    ASSERT_EQ(read.events.size(), written.events.size());
    EXPECT_EQ(read.events.front().event, written.events.front().event);
    EXPECT_EQ(read.events.back().event, written.events.back().event);
    EXPECT_EQ(read.worldHashes, written.worldHashes);
    EXPECT_NO_THROW(replay::requirePlayable(read));
}

TEST(ReplayFile, BadFilesAreRefusedWithOneLineSayingWhy)
{
    ShippedFolder folder;
    const std::string good = replay::replayText(smallReplay());
    // The 7 is the length of "events\n", so this keeps the header up to and including that line
    // and drops every event.
    const std::string events = good.substr(0, good.find("events\n") + 7);
    struct Case {
        std::string bytes;
        const char* said;
    };
    const std::vector<Case> cases = {
        { "", "not a replay file" },
        { "[game]\nreplays=true\n", "not a replay file" },
        { "\x89PNG\r\n\x1a\n", "not a replay file" },
        { replaced(good, "vantor-replay 1", "vantor-replay 2"), "a replay of another format (vantor-replay 2)" },
        { good.substr(0, good.size() - 1), "cut short" },
        { good.substr(0, good.size() - 4), "cut short" },
        { good.substr(0, good.size() / 2), "cut short" },
        { events, "cut short" },
        { good + "end\n", "text after the end" },
        { replaced(good, "\n", "\r\n"), "damaged: its lines end in CR LF" },
        { replaced(good, "version", "version\r"), "damaged at line 2: a byte that is no printable text" },
        { "vantor-replay 1 \n", "not a replay file" },
        { replaced(good, "level 1\n", "level one\n"), "damaged at line 4: 'one' is no number" },
        { replaced(good, "level 1\n", "level 99999999999\n"), "damaged at line 4: 99999999999 is out of range" },
        { replaced(good, "level 1\n", "level  1\n"), "damaged at line 4: an empty word" },
        { replaced(good, "level-count 10\n", ""), "damaged at line 5: expected the line \"level-count\"" },
        { replaced(good, "language ru", "language de"), "damaged at line 3: no language" },
        { replaced(good, "version ", "version 1 "), "\"version\" takes 1 values" },
        { replaced(good, "cursors 1 1", "cursors 1 0"), "a shot cursor outside its pool" },
        { replaced(good, "cursors 1 1", "cursors 17 1"), "a shot cursor outside its pool" },
        { replaced(good, "timers 1 1 0 0", "timers 1 1 0 2"), "2 is out of range" },
        { replaced(good, "10 keydown 39 1", "10 keydown 39 8"), "8 is out of range" },
        { replaced(good, "10 keydown 39 1", "10 keydown 70000 1"), "70000 is out of range" },
        { replaced(good, "10 keydown 39 1", "10 keypress 39 1"), "no event" },
        { replaced(good, "10 keydown 39 1", "-10 keydown 39 1"), "-10 is out of range" },
        { replaced(good, "100 SpaceTimer", "1 SpaceTimer"), "an event earlier than the one before it" },
        { replaced(good, "hash 0123456789abcdef\n", ""), "a world hash is missing" },
        { replaced(good, "hash 0123456789abcdef", "hash 0123456789abcdeg"), "16 hexadecimal digits" },
        { replaced(good, "hash 0123456789abcdef", "hash 123456789abcdef"), "16 hexadecimal digits" },
        { replaced(good, "50 SpaceTimer\n", "50 SpaceTimer\nhash 0000000000000000\n"), "a world hash where none is due" },
        { replaced(good, "1001 keyboardlost own", "1001 keyboardlost"), "no event" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.substr(0, 40));
        const std::string error = readingError(c.bytes);
        // The phrase may stand anywhere in the message, so a case need not repeat details such as
        // the line number.
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(ReplayFile, AReplayOfAnotherVersionOrOfAChangedLevelFileDoesNotPlay)
{
    ShippedFolder folder;
    replay::Replay other = smallReplay();
    other.version = "0.0.1";
    try {
        replay::requirePlayable(other);
        // Reached only if requirePlayable did not throw; without it a replay wrongly accepted
        // would pass.
        ADD_FAILURE() << "played";
    } catch (const platform::Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "recorded by version 0.0.1 of the game; this is version " + replay::gameVersion());
    }

    // Built while the level file is still as shipped, so the replay holds the old hash. Built
    // after the write below, it would match the changed file and play.
    const replay::Replay replay = smallReplay();
    // One added line end is enough: the hash covers the file's bytes, whatever they mean to the
    // game.
    writeBytes("Levels/LevVTR1.lvl", readBytes("Levels/LevVTR1.lvl") + "\n");
    try {
        replay::requirePlayable(replay);
        ADD_FAILURE() << "played";
    } catch (const platform::Error& e) {
        EXPECT_EQ(std::string(e.what()), "the level file Levels/LevVTR1.lvl has changed since the run");
    }

    // A file that is gone must be told apart from one that has changed, and the message carries
    // the system's reason.
    std::filesystem::remove("Levels/LevVTR1.lvl");
    try {
        replay::requirePlayable(replay);
        ADD_FAILURE() << "played";
    } catch (const platform::Error& e) {
        EXPECT_EQ(std::string(e.what()), "the level file Levels/LevVTR1.lvl cannot be read: No such file or directory");
    }
}

TEST(ReplayFile, OnlyRegularFilesOfAReplaysSizeAreRead)
{
    ShippedFolder folder;
    auto refusal = [](const std::string& path) {
        try {
            replay::readReplayFile(path);
        } catch (const platform::Error& e) {
            return std::string(e.what());
        }
        return std::string("(read)");
    };
    EXPECT_EQ(refusal("missing.replay"), "cannot be read: No such file or directory");
    EXPECT_EQ(refusal("Levels"), "is a folder, not a replay");
    // Opening a pipe for reading normally blocks until a writer comes, and none ever does here. A
    // reader that simply opened the path would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo("pipe.replay", 0600), 0);
    EXPECT_EQ(refusal("pipe.replay"), "is not a regular file");
    writeBytes("big.replay", "");
    // Growing the empty file sets its size to one byte over the limit without writing that much
    // data. Its content is no replay either, so the message expected below shows that the size is
    // judged first.
    std::filesystem::resize_file("big.replay", replay::LargestFile + 1);
    EXPECT_EQ(refusal("big.replay"), "is larger than any replay");
}
