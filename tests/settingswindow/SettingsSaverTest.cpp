/*
 * Runs saveSettings against real files in a temporary folder that the fixture makes before each
 * test and removes after it. The tests save, mostly through refusal, which turns a thrown
 * platform::Error into text, and then read the file back byte by byte. They cover a first save, an
 * edit of an existing file, a save of changed settings only, an unusual path, and saves that must
 * fail and leave the folder as it was.
 */
#include "settingswindow/SettingsSaver.h"

#include "platform/component/Error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::vector<settings::SettingText> Chosen { { "display", "scale", "fit" } };

class SettingsSaver : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the folder's real name over the six X in place, so it needs a string of
        // its own that it may change.
        std::string pattern = (fs::temp_directory_path() / "vantor-save-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        top = pattern;
        // Neither the file nor its folder exists yet: the first save has to make both.
        file = top / "vantor" / "vantor.conf";
    }
    void TearDown() override
    {
        // One case takes the write permission from this folder, and nothing inside could be
        // deleted until it is given back. The error code keeps both calls from throwing, for
        // instance in tests that never made the folder.
        std::error_code ignored;
        fs::permissions(top / "vantor", fs::perms::owner_all, ignored);
        fs::remove_all(top, ignored);
    }
    static std::string contents(const fs::path& path)
    {
        // Binary mode keeps line ends as they are on disk. A file that cannot be opened reads as
        // empty.
        std::ifstream in(path, std::ios::binary);
        return { std::istreambuf_iterator<char>(in), {} };
    }
    // The reason given for a refused save; empty where it was saved.
    std::string refusal() const
    {
        // Each call is a new save, not a question about the last one. An exception of another type
        // is not caught here and fails the test.
        try {
            settingswindow::saveSettings(file, Chosen);
        } catch (const platform::Error& error) {
            return error.what();
        }
        return {};
    }

    fs::path top;
    fs::path file;
};

TEST_F(SettingsSaver, MakesTheFolderAndFileOrEditsTheFileLeavingNoOtherFile)
{
    ASSERT_EQ(refusal(), "");
    EXPECT_EQ(contents(file), "[display]\nscale=fit\n");

    // The unnamed stream closes at the end of this statement, so the whole text is on disk before
    // the next save reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "; mine\n[display]\nscale=none\n[other]\nkeep=1\n";
    ASSERT_EQ(refusal(), "");
    EXPECT_EQ(contents(file), "; mine\n[display]\nscale=fit\n[other]\nkeep=1\n");
    // One entry means the settings file is alone in its folder, with no helper file left by either
    // save.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(SettingsSaver, OnlyWhatThePlayerChangedGoesOntoTheFileAsItIsNow)
{
    settings::Settings settings;
    // Taken before the change below, as the state to compare with; taken later, it would show no
    // difference.
    const auto shown = settings::textsOf(settings);
    settings.display.scale = platform::Scaling::Fit;
    // Set by hand while the window was open.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << "[game]\nlanguage=en\n";
    // Both sides come from memory, so the language line just written to the file is not seen as a
    // change, and the save must leave it alone.
    const auto changed = settings::changedTexts(shown, settings::textsOf(settings));
    ASSERT_EQ(changed, (std::vector<settings::SettingText> { { "display", "scale", "fit" } }));
    settingswindow::saveSettings(file, changed);
    EXPECT_EQ(contents(file), "[game]\nlanguage=en\n\n[display]\nscale=fit\n");
}

TEST_F(SettingsSaver, APathWithABackslashIsAPathLikeAnyOther)
{
    // A backslash is an ordinary character in a Linux file name, so "C:\Users\p" is the name of
    // one folder.
    file = top / "C:\\Users\\p" / "vantor" / "vantor.conf";
    ASSERT_EQ(refusal(), "");
    EXPECT_EQ(contents(file), "[display]\nscale=fit\n");
    // A second entry here would mean that some step had read the path in another way and made a
    // folder elsewhere.
    EXPECT_EQ(std::distance(fs::directory_iterator(top), fs::directory_iterator()), 1);
}

TEST_F(SettingsSaver, ARefusedSaveSaysWhyAndChangesNothing)
{
    struct Case {
        const char* name;
        std::function<bool()> prepare; // false: this user cannot make the case
        std::string says;
    };
    // The lambdas reach file and top through the fixture, so each works on the paths of the latest
    // SetUp and not on those from when the table was built.
    const std::vector<Case> cases = {
        { "a folder where the file belongs", [&] { return fs::create_directories(file); }, "It is a folder, not a file" },
        { "a file where the folder belongs",
            [&] {
                std::ofstream(top / "vantor") << "x";
                return true;
            },
            "Its folder " },
        { "a file without write permission",
            [&] {
                fs::create_directories(file.parent_path());
                std::ofstream(file) << "[display]\nscale=none\n";
                fs::permissions(file, fs::perms::owner_read);
                return true;
            },
            "File access denied" },
        { "a folder that cannot be written",
            [&] {
                fs::create_directories(file.parent_path());
                // Read and execute still let the test list and enter the folder, but no file can
                // be created in it.
                fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
                // Root writes whatever the permissions say.
                return access(file.parent_path().c_str(), W_OK) != 0;
            },
            "File access denied" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest has already run SetUp once, so that folder goes first. Every case then starts
        // in an empty one, and the last is removed by the usual TearDown.
        TearDown();
        SetUp();
        if (!c.prepare()) {
            std::cout << "[ SKIPPED  ] " << c.name << ": cannot be made by this user\n";
            continue;
        }
        // Paths with the contents of regular files; a folder counts by its path alone. Each case
        // makes at most one entry per level, so both walks meet the entries in the same order.
        std::vector<std::pair<fs::path, std::string>> before;
        for (const auto& entry : fs::recursive_directory_iterator(top))
            before.emplace_back(entry.path(), entry.is_regular_file() ? contents(entry.path()) : "");
        // A save that went through gives an empty text, which holds none of these reasons, so it
        // fails here too.
        EXPECT_NE(refusal().find(c.says), std::string::npos) << refusal();
        std::vector<std::pair<fs::path, std::string>> after;
        for (const auto& entry : fs::recursive_directory_iterator(top))
            after.emplace_back(entry.path(), entry.is_regular_file() ? contents(entry.path()) : "");
        EXPECT_EQ(after, before);
    }
}

} // namespace
