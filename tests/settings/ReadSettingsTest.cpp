/*
 * Writes small settings files, good and broken, and checks what readSettings makes of them: the
 * values it gives and the lines it says on the error stream. The rule throughout is that a bad
 * line or value costs only itself, which falls back to its default with one line said, while the
 * rest of the file still counts. A file that is not there is no error and says nothing; one that
 * is there but cannot be read gives one line.
 */
#include "settings/ReadSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::Scaling;

// Gives each test a fresh folder with a path for vantor.conf in it. The file itself is not made,
// so a test that writes nothing has a missing file.
class SettingsFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so it needs a string of its own to write to; the
        // folder's real name is in pattern afterwards.
        std::string pattern = (fs::temp_directory_path() / "vantor-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        file = folder / "vantor.conf";
    }
    void TearDown() override
    {
        // With an error code these calls do not throw, as they otherwise would when a test never
        // made the file.
        std::error_code ignored;
        fs::permissions(file, fs::perms::owner_all, ignored);
        fs::remove_all(folder, ignored);
    }
    // Binary mode keeps "\r\n" and odd bytes as given. The stream is a temporary, so the file is
    // closed and complete when the statement ends.
    void write(const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }

    struct Read {
        settings::Settings settings;
        std::string err;
    };
    Read read() const
    {
        std::ostringstream err;
        // The text of err is fetched in a second step, since it is there only once readSettings
        // has run.
        Read result { settings::readSettings(file, "ProjectVantor", err), {} };
        result.err = err.str();
        return result;
    }

    fs::path folder;
    fs::path file;
};

// Counts line ends, so a message without its closing newline would come out one short.
std::size_t lines(const std::string& text)
{
    std::size_t count = 0;
    for (char c : text)
        count += c == '\n';
    return count;
}

TEST_F(SettingsFolder, FileContentsGiveTheirValuesOrTheDefaultsWithOneLineEach)
{
    struct Case {
        const char* name;
        std::string text;
        Scaling scale;
        std::string screen;
        std::size_t errLines;
        std::string errHas;
    };
    // For example, scale=huge gives None and one line, while screen=DP-2 beside it stands. Keys
    // the program does not know, or that sit in another group, are passed over without a word.
    const std::vector<Case> cases = {
        { "both set", "[display]\nscale=integer\nscreen=HDMI-1\n", Scaling::Integer, "HDMI-1", 0, "" },
        { "fit, blanks around", "[display]\nscale = fit \n", Scaling::Fit, "", 0, "" },
        { "none", "[display]\nscale=none\n", Scaling::None, "", 0, "" },
        { "empty file", "", Scaling::None, "", 0, "" },
        { "bad scale", "[display]\nscale=huge\nscreen=DP-2\n", Scaling::None, "DP-2", 1, "[display] scale: 'huge' is not one of" },
        { "upper case", "[display]\nscale=FIT\n", Scaling::None, "", 1, "'FIT'" },
        { "empty scale", "[display]\nscale=\n", Scaling::None, "", 1, "scale: ''" },
        { "comma in a value", "[display]\nscale=fit,integer\n", Scaling::None, "", 1, "'fit,integer'" },
        { "keys of other groups", "[keys]\nscale=fit\n[sound]\nvolume=3\n", Scaling::None, "", 0, "" },
        { "unknown keys and comments", "; mine\n[display]\nbrightness=9\n# old\nscale=fit\n", Scaling::Fit, "", 0, "" },
        { "keys before any group", "scale=fit\n[display]\nscreen=VGA-1\n", Scaling::None, "VGA-1", 0, "" },
        { "duplicate key: the last wins", "[display]\nscale=fit\nscale=integer\n", Scaling::Integer, "", 0, "" },
        { "unreadable line", "[display]\nscale fit\nscreen=DP-1\n", Scaling::None, "DP-1", 1, "line 2 is not a [group] or key=value" },
        // The parser still takes the group's name; the player hears of the line.
        { "unclosed group", "[display\nscale=fit\n", Scaling::Fit, "", 1, "line 1 has no ']' after [display and was read as that group" },
        { "no key", "[display]\n=fit\nscale=integer\n", Scaling::Integer, "", 1, "line 2 has no key before '='" },
        { "Windows line ends", "[display]\r\nscale=integer\r\n", Scaling::Integer, "", 0, "" },
        { "binary junk", std::string("[display]\nscale=\xff\xfe\x01\n", 18), Scaling::None, "", 1, "scale:" },
        { "a group header with a comment", "[keys] ; mine\nup=w\n[display] # big\nscale=fit\n", Scaling::Fit, "", 0, "" },
        { "a byte-order mark", "\xEF\xBB\xBF[display]\nscale=fit\n", Scaling::Fit, "", 0, "" },
        { "old Mac line ends", "[display]\rscale=integer\rscreen=DP-1", Scaling::Integer, "DP-1", 0, "" },
        // The lines after a quote never closed are read all the same.
        { "unclosed quote", "[display]\nscreen=\"HDMI-1\nscale=fit\n", Scaling::Fit, "", 1, "line 2 has a quote (\") that is not closed" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.text);
        const Read r = read();
        EXPECT_EQ(r.settings.display.scale, c.scale);
        EXPECT_EQ(r.settings.display.screen, c.screen);
        EXPECT_EQ(lines(r.err), c.errLines) << r.err;
        // An empty errHas is found in any text, so for the silent cases it is the line count above
        // that does the checking.
        EXPECT_NE(r.err.find(c.errHas), std::string::npos) << r.err;
        if (c.errLines > 0) {
            // rfind with position 0 matches only at the very start: each message opens with the
            // program's name and the file's path.
            EXPECT_EQ(r.err.rfind("ProjectVantor: " + file.string() + ": ", 0), 0u) << r.err;
        }
    }
}

TEST_F(SettingsFolder, AMissingFileGivesEveryDefaultSilently)
{
    const Read r = read();
    EXPECT_EQ(r.settings.display.scale, Scaling::None);
    EXPECT_EQ(r.settings.display.screen, "");
    EXPECT_EQ(r.err, "");
}

TEST_F(SettingsFolder, AFileThatCannotBeReadGivesEveryDefaultWithOneLine)
{
    struct Case {
        const char* name;
        // Makes the case on disk and tells whether it worked.
        std::function<bool()> prepare; // false: the case cannot be made here
        std::string errHas;
    };
    const std::vector<Case> cases = {
        { "a folder in its place", [&] { return fs::create_directory(file); }, "is a folder" },
        { "no permission to read",
            [&] {
                write("[display]\nscale=fit\n");
                fs::permissions(file, fs::perms::none);
                // Root reads whatever the permissions say.
                return access(file.c_str(), R_OK) != 0;
            },
            "Permission denied" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        // Clears what the case before left: while the folder stands at this path, write could not
        // make a file there.
        fs::remove_all(file, ignored);
        if (!c.prepare()) {
            // Only this case is passed over; GTEST_SKIP would end the whole test.
            std::cout << "[ SKIPPED  ] " << c.name << ": cannot be made by this user\n";
            continue;
        }
        const Read r = read();
        EXPECT_EQ(r.settings.display.scale, Scaling::None);
        EXPECT_EQ(lines(r.err), 1u) << r.err;
        EXPECT_NE(r.err.find(c.errHas), std::string::npos) << r.err;
        fs::permissions(file, fs::perms::owner_all, ignored);
    }
}

} // namespace
