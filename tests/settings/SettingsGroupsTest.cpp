/*
 * Runs small settings files through readSettings, group by group, and checks the values against
 * tables of cases. Each row gives a file's text, the values expected, defaults included, and a
 * part of the complaint, if there is one. Together the tables fix the rule that a refused value is
 * told in one line and replaced by its default without touching its neighbours. One test goes the
 * other way, from settings to text and back, so the writer and the reader cannot drift apart.
 */
#include "settings/ReadSettings.h"
#include "settings/SettingsText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using settings::KeyAction;
using texts::Language;

// The settings a file of `text` gives, and what was said on standard error.
struct Read {
    settings::Settings settings;
    std::string err;
};

// Gives each test its own folder and any number of files in it, one for each call of read.
class GroupsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "vantor-groups-XXXXXX").string();
        // mkdtemp writes the real folder name over the X's, so pattern is used only after it.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    Read read(const std::string& text)
    {
        // A new name each time: Qt keeps a file it has read and may not see
        // a change that keeps its size within the same second.
        const fs::path file = folder / ("vantor-" + std::to_string(++reads) + ".conf");
        std::ofstream(file, std::ios::binary) << text;
        std::ostringstream err;
        // The messages are copied in afterwards, since err is empty until readSettings has run.
        Read result { settings::readSettings(file, "ProjectVantor", err), {} };
        result.err = err.str();
        return result;
    }

    fs::path folder;
    // Counts the files written so far and is raised before use, so the first is vantor-1.conf. It
    // starts again with each test, whose folder is new too.
    int reads = 0;
};

// A closing newline adds no empty line: "a\n" gives one line and an empty text gives none. That is
// why the sizes can be compared with the number of complaints expected.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST_F(GroupsFile, GameSoundAndGamepadValuesOrTheirDefaultsWithOneLineEach)
{
    // The value fields are what the settings must hold after reading, so a row about one key also
    // checks that the others kept their defaults.
    struct Case {
        const char* text;
        Language language;
        bool pause;
        int volume;
        bool mute;
        bool rumble;
        // Parts of the complaints, in the order in which they must be said.
        std::vector<const char*> said; // one line each, in order
    };
    // The first row shows the defaults: Russian, no pause, volume 100, not muted, rumble on. Words
    // are matched exactly, so EN and TRUE are refused. A volume must be a whole number from 0 to
    // 100: "50%", "4.5" and a number too large for an int are all refused, not cut down to fit.
    // With volume=-1 the result is 100, the default, where clamping would give 0.
    const std::vector<Case> cases = {
        { "", Language::Russian, false, 100, false, true, {} },
        { "[game]\nlanguage=en\npause-when-inactive=true\n[sound]\nvolume=0\nmute=true\n[gamepad]\nrumble=false\n",
            Language::English, true, 0, true, false, {} },
        { "[game]\nlanguage=ru\n[sound]\nvolume=100\nmute=false\n[gamepad]\nrumble=true\n", Language::Russian, false, 100, false, true, {} },
        { "[sound]\nvolume = 37 \n", Language::Russian, false, 37, false, true, {} },
        { "[sound]\nvolume=37 ; quiet\n", Language::Russian, false, 37, false, true, {} },
        { "[game]\nlanguage=de\n", Language::Russian, false, 100, false, true, { "[game] language: 'de' is not one of ru, en" } },
        { "[game]\nlanguage=EN\n", Language::Russian, false, 100, false, true, { "'EN'" } },
        { "[game]\npause-when-inactive=yes\n", Language::Russian, false, 100, false, true, { "[game] pause-when-inactive: 'yes' is not true or false" } },
        { "[game]\npause-when-inactive=1\n", Language::Russian, false, 100, false, true, { "'1'" } },
        { "[sound]\nvolume=101\n", Language::Russian, false, 100, false, true, { "[sound] volume: '101' is not a whole number from 0 to 100" } },
        { "[sound]\nvolume=-1\n", Language::Russian, false, 100, false, true, { "'-1'" } },
        { "[sound]\nvolume=50%\n", Language::Russian, false, 100, false, true, { "'50%'" } },
        { "[sound]\nvolume=4.5\n", Language::Russian, false, 100, false, true, { "'4.5'" } },
        { "[sound]\nvolume=\n", Language::Russian, false, 100, false, true, { "volume: ''" } },
        { "[sound]\nvolume=99999999999\n", Language::Russian, false, 100, false, true, { "'99999999999'" } },
        { "[sound]\nmute=TRUE\n", Language::Russian, false, 100, false, true, { "[sound] mute: 'TRUE'" } },
        { "[gamepad]\nrumble=off\n", Language::Russian, false, 100, false, true, { "[gamepad] rumble: 'off'" } },
        // Each bad value is told; the good ones beside it stand.
        { "[game]\nlanguage=fr\npause-when-inactive=true\n[sound]\nvolume=loud\nmute=true\n", Language::Russian, true, 100, true, true,
            { "language: 'fr'", "volume: 'loud'" } },
        { "[sound]\nvolume=10\nvolume=20\n", Language::Russian, false, 20, false, true, {} },
        // A key in the wrong group is another setting.
        { "[game]\nvolume=5\nmute=true\n", Language::Russian, false, 100, false, true, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Read r = read(c.text);
        EXPECT_EQ(r.settings.game.language, c.language);
        EXPECT_EQ(r.settings.game.pauseWhenInactive, c.pause);
        EXPECT_EQ(r.settings.sound.volume.percent(), c.volume);
        EXPECT_EQ(r.settings.sound.mute, c.mute);
        EXPECT_EQ(r.settings.gamepad.rumble, c.rumble);
        const auto lines = linesOf(r.err);
        // An assertion, not an expectation: the loop below uses the same index for both lists and
        // must not run past the shorter one.
        ASSERT_EQ(lines.size(), c.said.size()) << r.err;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_NE(lines[i].find(c.said[i]), std::string::npos) << lines[i];
            // The player is also told what happens instead, in each complaint.
            EXPECT_NE(lines[i].find("; the default is used"), std::string::npos) << lines[i];
        }
    }
}

TEST_F(GroupsFile, MusicAndItsVolumeOrTheirDefaultsWithOneLineEach)
{
    // Both volumes are in each row, so a value that went to the wrong one of the two would show.
    struct Case {
        const char* text;
        bool music;
        int musicVolume;
        int volume;
        const char* said; // the one line, or "" for none
    };
    // The music's default of 35 differs from the top of the range, which makes refusal visible:
    // music-volume=101 gives 35, where clamping would give 100.
    const Case cases[] = {
        { "", true, 35, 100, "" },
        { "[sound]\nmusic=false\nmusic-volume=80\n", false, 80, 100, "" },
        { "[sound]\nmusic=true\nmusic-volume=0\nvolume=50\n", true, 0, 50, "" },
        { "[sound]\nmusic-volume = 100 \n", true, 100, 100, "" },
        { "[sound]\nmusic-volume=101\n", true, 35, 100, "[sound] music-volume: '101' is not a whole number from 0 to 100" },
        { "[sound]\nmusic-volume=-3\n", true, 35, 100, "'-3'" },
        { "[sound]\nmusic-volume=\n", true, 35, 100, "music-volume: ''" },
        { "[sound]\nmusic=off\n", true, 35, 100, "[sound] music: 'off' is not true or false" },
        // The effects' volume and the music's are read apart: one bad leaves the other.
        { "[sound]\nvolume=loud\nmusic-volume=20\n", true, 20, 100, "[sound] volume: 'loud'" },
        { "[game]\nmusic=false\nmusic-volume=5\n", true, 35, 100, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Read r = read(c.text);
        EXPECT_EQ(r.settings.sound.music, c.music);
        EXPECT_EQ(r.settings.sound.musicVolume.percent(), c.musicVolume);
        EXPECT_EQ(r.settings.sound.volume.percent(), c.volume);
        const auto lines = linesOf(r.err);
        // An empty said means silence, and it has to be checked apart: find("") succeeds in any
        // text, so the other branch would prove nothing.
        if (*c.said == '\0') {
            EXPECT_EQ(r.err, "");
        } else {
            ASSERT_EQ(lines.size(), 1u) << r.err;
            EXPECT_NE(lines[0].find(c.said), std::string::npos) << lines[0];
        }
    }
}

TEST_F(GroupsFile, ReplaysAreKeptUnlessTurnedOff)
{
    struct Case {
        const char* text;
        bool replays;
        // Null marks the silent rows here, and the number of lines expected follows from it.
        const char* said; // the one line, or nothing
    };
    // In the row with two replays lines the last is empty and is refused. The result is the
    // default, true; the reader does not go back to the earlier false.
    const std::vector<Case> cases = {
        { "", true, nullptr },
        { "[game]\nreplays=false\n", false, nullptr },
        { "[game]\nreplays = true ; kept\n", true, nullptr },
        { "[game]\nreplays=no\n", true, "[game] replays: 'no' is not true or false; the default is used" },
        // The last line of a key is the one read.
        { "[game]\nreplays=false\nreplays=\n", true, "[game] replays: ''" },
        { "[sound]\nreplays=false\n", true, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Read r = read(c.text);
        EXPECT_EQ(r.settings.game.replays, c.replays);
        const auto lines = linesOf(r.err);
        ASSERT_EQ(lines.size(), c.said ? 1u : 0u) << r.err;
        // Only rows with a complaint have a line to look at; for the others the size check has
        // already shown that there is none.
        if (c.said) {
            EXPECT_NE(lines.front().find(c.said), std::string::npos) << lines.front();
        }
    }
}

// Covers both halves of reading keys: turning names into keys, and settling which action keeps a
// key that two of them claim.
TEST_F(GroupsFile, KeysAreTheirNamesOrTheActionsDefaultsWithOneLineEach)
{
    // A row looks at one action only. Where a file affects two, its text stands in two rows, as
    // with up=w and down=w: up keeps w, and down is back on its defaults.
    struct Case {
        const char* text;
        KeyAction action;
        const char* keys;
        std::vector<const char*> said;
    };
    // The torpedo's default keys, as one text with single blanks, the form in which text() gives a
    // key list.
    const char* torpedo = "Alt_L Alt_R Meta_L Meta_R ISO_Level3_Shift";
    // Names may be parted by blanks, commas or both, and a repeated name counts once. One bad name
    // undoes the whole choice: "x Bogus" leaves laser on space, not on x. In the row with
    // left=Down, up takes w, down loses w and returns to Down KP_Down, and so left loses Down and
    // returns to Left KP_Left, which makes two complaints in that order.
    const std::vector<Case> cases = {
        { "", KeyAction::Torpedo, torpedo, {} },
        { "", KeyAction::Continue, "Return KP_Enter", {} },
        { "[keys]\ntorpedo=Control_L\n", KeyAction::Torpedo, "Control_L", {} },
        { "[keys]\nup=w\n", KeyAction::Up, "w", {} },
        { "[keys]\nup=w, Up\n", KeyAction::Up, "w Up", {} },
        { "[keys]\nup=w,Up KP_8\n", KeyAction::Up, "w Up KP_8", {} },
        { "[keys]\nup=\"w, Up\"\n", KeyAction::Up, "w Up", {} },
        { "[keys]\nup=  w   w  \n", KeyAction::Up, "w", {} },
        { "[keys]\nup=z\nup=w\n", KeyAction::Up, "w", {} },
        // A key Alt no longer has is free for another action.
        { "[keys]\ntorpedo=Control_L\nlaser=Alt_L space\n", KeyAction::Laser, "Alt_L space", {} },
        { "[keys]\nup=Spcae\n", KeyAction::Up, "Up KP_Up", { "[keys] up: 'Spcae' is not an X11 key name" } },
        // A name X11 spells in another case is still the key.
        { "[keys]\nlaser=Space\n", KeyAction::Laser, "space", {} },
        { "[keys]\nlaser=x Bogus\n", KeyAction::Laser, "space", { "'Bogus' is not" } },
        { "[keys]\nlaser=\n", KeyAction::Laser, "space", { "[keys] laser: names no key" } },
        { "[keys]\nlaser=, ,\n", KeyAction::Laser, "space", { "names no key" } },
        // A key another action keeps by default: the player's choice goes.
        { "[keys]\nup=space\n", KeyAction::Up, "Up KP_Up", { "[keys] up: 'space' is also the key of laser" } },
        { "[keys]\nup=space\n", KeyAction::Laser, "space", { "up:" } },
        // Two choices that share a key: the later one goes.
        { "[keys]\nup=w\ndown=w\n", KeyAction::Up, "w", { "[keys] down: 'w' is also the key of up" } },
        { "[keys]\nup=w\ndown=w\n", KeyAction::Down, "Down KP_Down", { "down:" } },
        // Shift does not make another key.
        { "[keys]\npause=P\n", KeyAction::Pause, "p", {} },
        { "[keys]\nup=P\n", KeyAction::Up, "Up KP_Up", { "'p' is also the key of pause" } },
        // Undone, a choice's default takes back a key another choice took: that one goes too.
        { "[keys]\nup=w\ndown=w\nleft=Down\n", KeyAction::Left, "Left KP_Left",
            { "down: 'w' is also the key of up", "left: 'Down' is also the key of down" } },
        // Keys swapped between two actions are no conflict.
        { "[keys]\nup=space\nlaser=Up\n", KeyAction::Up, "space", {} },
        { "[display]\nlaser=x\n", KeyAction::Laser, "space", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Read r = read(c.text);
        EXPECT_EQ(r.settings.keys[c.action].text(), c.keys);
        const auto lines = linesOf(r.err);
        // The count matters as much as the words: a choice undone twice, or a second complaint
        // about the same key, would fail here.
        ASSERT_EQ(lines.size(), c.said.size()) << r.err;
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_NE(lines[i].find(c.said[i]), std::string::npos) << lines[i];
    }
}

// Builds settings in memory, writes them out as a file and reads that file back.
TEST_F(GroupsFile, EverySettingWrittenAsTextReadsBackAsItself)
{
    // The values set below differ from the defaults, so one that got lost on the way would come
    // back as its default and be noticed.
    settings::Settings chosen;
    chosen.display.scale = platform::Scaling::Fit;
    chosen.display.screen = "HDMI-1";
    chosen.display.motion = platform::MotionMode::Predicted;
    // Holds the chosen keys by action, with the action's number as the index. Actions without an
    // entry of their own keep their defaults.
    settings::KeyTable::Choices keys;
    keys[static_cast<std::size_t>(KeyAction::Torpedo)] = settings::KeyList::parse("Control_L Control_R").keys;
    // Alt_L is one of the torpedo's default keys. It is free for the laser only because the
    // torpedo has been given other keys above.
    keys[static_cast<std::size_t>(KeyAction::Laser)] = settings::KeyList::parse("Alt_L").keys;
    // The callback is for a choice that had to be undone. None should be here, so a call fails the
    // test.
    chosen.keys.table = settings::KeyTable::settle(keys, [](const settings::KeyTable::Undone&) { FAIL(); });
    chosen.game.language = Language::English;
    chosen.game.pauseWhenInactive = true;
    chosen.sound.volume = platform::Volume(7);
    chosen.sound.mute = true;
    chosen.sound.music = false;
    chosen.sound.musicVolume = platform::Volume(64);
    chosen.gamepad.rumble = false;
    std::string text;
    std::string group;
    for (const settings::SettingText& setting : settings::textsOf(chosen)) {
        // A header is written only when the group changes. The name starts out empty, so the first
        // setting with a group gets its header too; without one its key would belong to no group.
        if (setting.group != group)
            text += "[" + (group = setting.group) + "]\n";
        // The value goes in as textsOf gives it, with no escaping here, so it has to be in the
        // form of the file already.
        text += setting.key + "=" + setting.value + "\n";
    }
    const Read r = read(text);
    // Nothing may be said: a complaint would mean that the writer gives a value which the reader
    // refuses.
    EXPECT_EQ(r.err, "");
    // Comparing the texts covers each setting that textsOf lists, so a setting added there is
    // checked here without a change to this line.
    EXPECT_EQ(settings::textsOf(r.settings), settings::textsOf(chosen)) << text;
    // Checks one value directly, since a mistake in textsOf itself could look the same on both
    // sides of the comparison above.
    EXPECT_EQ(r.settings.keys[KeyAction::Torpedo].text(), "Control_L Control_R");
}

// Covers the display's motion, with tick as the value for a missing, refused or misplaced key.
TEST_F(GroupsFile, MotionIsItsNameOrTickWithOneLine)
{
    struct Case {
        const char* text;
        platform::MotionMode motion;
        const char* said;
    };
    // Case counts here as well: "Smooth" is refused, and the complaint lists the three names that
    // are taken.
    const Case cases[] = {
        { "", platform::MotionMode::Tick, "" },
        { "[display]\nmotion=smooth\n", platform::MotionMode::Smooth, "" },
        { "[display]\nmotion = predicted\n", platform::MotionMode::Predicted, "" },
        { "[display]\nmotion=tick\n", platform::MotionMode::Tick, "" },
        { "[display]\nmotion=Smooth\n", platform::MotionMode::Tick, "[display] motion: 'Smooth' is not one of tick, smooth, predicted" },
        { "[game]\nmotion=smooth\n", platform::MotionMode::Tick, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Read r = read(c.text);
        EXPECT_EQ(r.settings.display.motion, c.motion);
        // Silence is tested by comparing the whole text, since searching for an empty part would
        // succeed whatever was said.
        if (*c.said == '\0')
            EXPECT_EQ(r.err, "");
        else
            EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
}

// The type itself clamps, so -5 becomes 0 and 1000 becomes 100. This is not how a file is read:
// there a number out of range is refused and the default used, so the reader has to check the
// range before it makes a Volume.
TEST(Volume, StaysWithin0To100)
{
    EXPECT_EQ(platform::Volume().percent(), 100);
    EXPECT_EQ(platform::Volume(-5).percent(), 0);
    EXPECT_EQ(platform::Volume(55).percent(), 55);
    EXPECT_EQ(platform::Volume(1000).percent(), 100);
}

} // namespace
