/*
 * Checks which piece of music the game asks for, and when, by comparing the backend's recorded
 * calls with expected ones. Each call carries the simulated time at which it was made, so a test
 * clears the list, acts, and builds the expected call before the clock moves on. The tests cover
 * the title and level pieces, pausing, the fade at the end of play, and files in a music folder
 * that replace the game's own pieces.
 */
#include "PlayStates.h"

#include "game/Assets.h"
#include "game/Music.h"
#include "platform/component/Keys.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <ostream>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace platform;
using Action = HeadlessBackend::MusicAction;
using Call = HeadlessBackend::MusicCall;

namespace platform {
// GoogleTest finds this through the argument's namespace, which is why it stands in platform.
void PrintTo(const HeadlessBackend::MusicCall& call, std::ostream* out)
{
    // Indexed by the value of the action, so the order must match the enumerators of MusicAction.
    constexpr const char* actions[] = { "Play", "Pause", "Resume", "FadeOut" };
    *out << "{ " << call.time << " ms, " << actions[static_cast<int>(call.action)] << " '" << call.piece << "', "
         << call.length.count() << " ms }";
}
} // namespace platform

namespace {

namespace fs = std::filesystem;

class MusicTest : public PlayStates {
protected:
    // The base class has started the program by now, so the title's first piece was chosen before
    // this folder was set. The working directory is already the test's own temporary folder.
    MusicTest() { LookForOwnMusicIn(fs::current_path() / "music"); }
    // The setting belongs to no object of the test, so it is cleared here to keep it from reaching
    // the next one.
    ~MusicTest() override { LookForOwnMusicIn(std::nullopt); }

    // What was asked of the music from now on.
    void clearCalls() { backend.clearMusicCalls(); }
    const std::vector<Call>& calls() const { return backend.musicCalls(); }
    // Stamped with the present time, so it equals a recorded call only if the clock has not moved
    // since that call.
    Call play(const std::string& piece) const { return { backend.now(), Action::Play, piece }; }
    Call action(Action action) const { return { backend.now(), action, {} }; }
    Call fadeOut() const { return { backend.now(), Action::FadeOut, {}, MusicFadeOut }; }
    void expectFadeThenNext(PlayState state, const std::string& next);

    static fs::path ownFile(const std::string& name, std::span<const std::uint8_t> bytes)
    {
        fs::create_directories("music");
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before the path is returned.
        std::ofstream(fs::path("music") / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return fs::current_path() / "music" / name;
    }
    static fs::path ownFile(const std::string& name, std::string_view text)
    {
        // The cast to bytes picks the span overload; a char pointer here would make this function
        // call itself.
        return ownFile(name, { reinterpret_cast<const std::uint8_t*>(text.data()), text.size() });
    }
};

TEST_F(MusicTest, TheTitlePlaysItsPieceAndALevelItsOwnFromItsStart)
{
    EXPECT_EQ(calls(), (std::vector<Call> { { 0, Action::Play, "title" } })) << "the title, as the program starts";

    writeLevel(3, levels::calm);
    // Moves the clock off 0, so the time in the expected call tells this start from the program's.
    advance(700);
    clearCalls();
    startAt("3\r\n10");
    EXPECT_EQ(calls(), (std::vector<Call> { play("level3") }));
    advance(30 * Tick);
    EXPECT_EQ(calls().size(), 1u) << "play goes on with the piece";
}

TEST_F(MusicTest, EachLevelHasAPieceAndLevelsPastTheTenthTakeThemRoundAgain)
{
    // The piece follows the level's last digit, with 0 standing for 10. Below zero the count runs
    // on backwards: -1 gives 9, and INT32_MIN, whose remainder by 10 is -8, gives 2.
    const std::pair<std::int32_t, const char*> cases[] = {
        { 1, "level1" }, { 2, "level2" }, { 9, "level9" }, { 10, "level10" }, { 11, "level1" },
        { 20, "level10" }, { 0, "level10" }, { -1, "level9" }, { INT32_MAX, "level7" }, { INT32_MIN, "level2" },
    };
    for (const auto& [level, piece] : cases) {
        SCOPED_TRACE(level);
        clearCalls();
        PlayLevelMusic(level);
        EXPECT_EQ(calls(), (std::vector<Call> { play(piece) }));
    }
}

TEST_F(MusicTest, ThePauseKeyPausesTheMusicWithPlayAndResumesIt)
{
    reach(PlayState::Playing);
    clearCalls();
    press(KeyP);
    EXPECT_EQ(calls(), (std::vector<Call> { action(Action::Pause) }));
    advance(10 * Tick);
    clearCalls();
    press(KeyP);
    EXPECT_EQ(calls(), (std::vector<Call> { action(Action::Resume) }));

    // A pause when another program takes the keyboard holds the music too.
    Form1->PauseWhenInactive = true;
    clearCalls();
    backend.activateOtherProgram();
    EXPECT_EQ(calls(), (std::vector<Call> { action(Action::Pause) }));
    backend.activate(*Form1);
    // Getting the keyboard back does not resume the music by itself; the pause key does.
    press(KeyP);
    EXPECT_EQ(calls().back(), action(Action::Resume));
}

// At the tick that ends play the piece fades over a second; once faded the
// pause key has nothing to hold or resume, and Enter starts `next` from its start.
void MusicTest::expectFadeThenNext(PlayState state, const std::string& next)
{
    reach(state);
    ASSERT_FALSE(calls().empty());
    EXPECT_EQ(calls().back(), fadeOut());
    EXPECT_EQ(MusicFadeOut.count(), 1000);

    clearCalls();
    // Pressed twice, so that both the pausing and the resuming side of the key are tried.
    press(KeyP);
    press(KeyP);
    EXPECT_TRUE(calls().empty());

    // Lets the whole fade pass, so the next piece begins only after the old one has gone silent.
    advance(MusicFadeOut.count());
    press(KeyEnter);
    EXPECT_EQ(calls(), (std::vector<Call> { play(next) }));
}

TEST_F(MusicTest, ALevelsEndFadesTheMusicOutAndEnterStartsTheNextLevelsPiece)
{
    expectFadeThenNext(PlayState::LevelDone, "level4");
}

TEST_F(MusicTest, TheShipsLossFadesTheMusicOutAndEnterStartsTheLevelsPieceAgain)
{
    expectFadeThenNext(PlayState::ShipLost, "level3");
}

TEST_F(MusicTest, AfterTheLastLevelOrWithEscapeTheTitlePlaysItsPieceAgain)
{
    reach(PlayState::GameDone);
    clearCalls();
    press(KeyEnter);
    EXPECT_EQ(calls(), (std::vector<Call> { play("title") }));

    clearCalls();
    // The quick level ends at its first tick, so a single tick after Escape is enough to end it
    // behind the title.
    writeLevel(1, levels::quick);
    clickStart();
    EXPECT_EQ(calls(), (std::vector<Call> { play("level1") }));
    // Play goes on behind the title: its level's end leaves the title's piece be.
    press(KeyEscape);
    EXPECT_EQ(calls().back(), play("title"));
    advance(Tick);
    ASSERT_EQ(Level, 2) << "the level ended behind the title";
    // A fade asked for by the level's end would be the last call here in place of the title's
    // Play.
    EXPECT_EQ(calls().back().action, Action::Play);
}

TEST_F(MusicTest, AMessageBoxLeavesTheMusicPlaying)
{
    // Replaces the first number line with text and keeps the other nine, so that reading the level
    // brings up exactly one box.
    writeLevel(3, "oops\r\n" + levels::calm.substr(levels::calm.find('\n') + 1));
    std::vector<Call> insideTheBox;
    backend.whileBoxOpen = [&](const HeadlessBackend::Box&) {
        advance(20 * Tick);
        insideTheBox = calls();
    };
    clearCalls();
    // Built before the start, because the callback moves the clock on by a second while the box is
    // open, and a call built afterwards would carry the later time.
    const Call started = play("level3");
    startAt("3\r\n10");
    ASSERT_EQ(backend.boxes().size(), 1u);
    EXPECT_EQ(insideTheBox, (std::vector<Call> { started }));
    EXPECT_EQ(calls(), insideTheBox) << "nothing held or stopped once it closed either";
}

TEST_F(MusicTest, ThePlayersOwnModuleReplacesItsPieceByName)
{
    const auto title = embeddedMusic("title.xm");
    // The file holds the title's notes under a level's name and another extension: the name before
    // the dot decides which piece it replaces.
    const fs::path own = ownFile("level3.mod", title);
    ownFile("level1.xm", title); // not level10's, nor level3's
    // Shares its beginning with level3, so a match on the first letters alone would be wrong.
    ownFile("level30.xm", title);
    writeLevel(3, levels::calm);
    clearCalls();
    startAt("3\r\n10");
    EXPECT_EQ(calls(), (std::vector<Call> { play(own.string()) }));

    // Of two files for one piece, the first by name plays.
    const fs::path first = ownFile("title.a", title);
    ownFile("title.b", title);
    clearCalls();
    press(KeyEscape);
    EXPECT_EQ(calls(), (std::vector<Call> { play(first.string()) }));
}

TEST_F(MusicTest, AnOwnFileThatCannotPlayIsNamedInOneLineAndTheGamesPiecePlays)
{
    struct Case {
        const char* what;
        // A function and not a ready path, because the folder is emptied before each case and the
        // bad file must be made after that.
        std::function<fs::path()> make;
    };
    const Case cases[] = {
        { "not a module", [] { return ownFile("level3.xm", "these are not the notes you are looking for"); } },
        { "empty", [] { return ownFile("level3.it", ""); } },
        { "a folder", [] {
             fs::create_directories("music/level3.s3m");
             return fs::current_path() / "music" / "level3.s3m";
         } },
    };
    writeLevel(3, levels::calm);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the last case's file, which would otherwise still compete for the name level3.
        fs::remove_all("music");
        const fs::path bad = c.make();
        clearCalls();
        testing::internal::CaptureStderr();
        startAt("3\r\n10");
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(calls(), (std::vector<Call> { play("level3") }));
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(bad.string()), std::string::npos) << err;
        EXPECT_TRUE(backend.boxes().empty());
        // Back to the title, where the next case's start picture can be clicked.
        press(KeyEscape);
    }
}

} // namespace
