// Settings files that the game and the settings window must read alike, line
// by line: what the game reads, the lines it names as skipped, and the file
// after the window saves one choice (the display mode "fit") onto it.
#include "IniReadings.h"

#include "settings/IniLines.h"
#include "settings/ReadSettings.h"
#include "settingswindow/IniEdit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using inireadings::ourReading;

// The rows below fill these fields by position, so their order here must match the table.
struct TrickyFile {
    const char* name;
    std::string file;
    // A key outside any group has no slash, as in "scale=integer; keys/up=w". A key that stands
    // twice is listed twice.
    std::string reads; // group/key=value of each setting line, in order
    std::string skipped; // the numbers of the lines the game names
    std::string saved;
    // False in three rows, the unclosed quote, the # comment with a quote and the lines that are
    // no setting: there the comparison with Qt is left out.
    bool asQt; // Qt's INI reader reads every setting of it alike
};

// Where a new key goes depends on the lines that can be read. After the unclosed quote no setting
// of [display] is readable, so scale=fit follows the header directly; with "scale fit" and
// "=integer" it follows screen=DP-1, the last readable one. A value continued by a backslash is
// replaced whole: the two lines "scale=in\" and "teger" become the single line scale=fit. The
// file's own line end is reused, even a lone CR.
const std::vector<TrickyFile> TrickyFiles = {
    { "a group header with a comment", "[display]\nscreen=HDMI-1\n[keys] ; mine\nup=w\n",
        "display/screen=HDMI-1; keys/up=w", "", "[display]\nscreen=HDMI-1\nscale=fit\n[keys] ; mine\nup=w\n", true },
    { "a byte-order mark", "\xEF\xBB\xBF[keys]\nup=w\n", "keys/up=w", "", "\xEF\xBB\xBF[keys]\nup=w\n\n[display]\nscale=fit\n", true },
    { "a quote never closed", "[display]\nscreen=\"HDMI-1\n[keys]\nup=w\n", "keys/up=w", "2",
        "[display]\nscale=fit\nscreen=\"HDMI-1\n[keys]\nup=w\n", false },
    { "quoted values with comments", "[display]\nscale=\"none\" ; was integer\nscreen=\"DP-1\" ; office\n",
        "display/scale=none; display/screen=DP-1", "", "[display]\nscale=fit ; was integer\nscreen=\"DP-1\" ; office\n", true },
    { "CR LF line ends", "[display]\r\nscale=integer\r\n[keys]\r\nup=w\r\n", "display/scale=integer; keys/up=w", "",
        "[display]\r\nscale=fit\r\n[keys]\r\nup=w\r\n", true },
    { "CR line ends", "[keys]\rup=w\r", "keys/up=w", "", "[keys]\rup=w\r\r[display]\rscale=fit\r", true },
    { "a group header never closed", "[display\nscale=integer\n", "display/scale=integer", "1", "[display\nscale=fit\n", true },
    { "a backslash continuing a line", "[display]\nscale=in\\\nteger\nscreen=DP-1\n", "display/scale=integer; display/screen=DP-1",
        "", "[display]\nscale=fit\nscreen=DP-1\n", true },
    { "# comments, one with a quote", "# my \"settings\n[display]\n#scale=integer\nscale=none\n", "display/scale=none", "",
        "# my \"settings\n[display]\n#scale=integer\nscale=fit\n", false },
    { "% escapes in a group and a key", "[disp%6Cay]\nsc%61le=integer\n", "display/scale=integer", "",
        "[disp%6Cay]\nsc%61le=fit\n", true },
    { "a key twice", "[display]\nscale=integer\nscale=none\n", "display/scale=integer; display/scale=none", "",
        "[display]\nscale=fit\nscale=fit\n", true },
    { "a group twice", "[display]\nscale=integer\n[keys]\nup=w\n[display]\nscreen=DP-1\n",
        "display/scale=integer; keys/up=w; display/screen=DP-1", "", "[display]\nscale=fit\n[keys]\nup=w\n[display]\nscreen=DP-1\n", true },
    { "text after a group header", "[display]scale=integer\nscreen=DP-1\n", "display/screen=DP-1", "1",
        "[display]scale=integer\nscreen=DP-1\nscale=fit\n", true },
    { "lines that are no setting", "[display]\nscale fit\n=integer\nscreen=DP-1\n", "display/screen=DP-1", "2, 3",
        "[display]\nscale fit\n=integer\nscreen=DP-1\nscale=fit\n", false },
    { "a list and an escape", "[keys]\nup=w, Up\n[display]\nscreen=HDMI-\\x31\n", "keys/up=w,Up; display/screen=HDMI-1", "",
        "[keys]\nup=w, Up\n[display]\nscreen=HDMI-\\x31\nscale=fit\n", true },
    { "no line end at the end", "[display]\nscale=none", "display/scale=none", "", "[display]\nscale=fit", true },
    { "a setting before any group", "scale=integer\n[keys]\nup=w\n", "scale=integer; keys/up=w", "",
        "scale=integer\n[keys]\nup=w\n\n[display]\nscale=fit\n", true },
};

// Reads the text directly with readIni, without a file, and lists only lines of the kind Setting.
// The value is the decoded one: "w, Up" gives "w,Up", and HDMI-\x31 gives HDMI-1.
std::string readsOf(const std::string& file)
{
    std::string reads;
    for (const settings::IniLine& line : settings::readIni(file).lines)
        if (line.kind == settings::IniLineKind::Setting)
            reads += (reads.empty() ? "" : "; ") + (line.group.empty() ? "" : line.group + "/") + line.key + "=" + line.value.text();
    return reads;
}

// readSettings takes a path, unlike readIni and withSettings, which take text. The fixture
// therefore supplies a temporary folder to write each text into.
class GameReading : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp fills in the six X within this string, which is why it is a changeable local.
        std::string pattern = (fs::temp_directory_path() / "vantor-tricky-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    // The game's reading of the file, and the numbers of the lines it names.
    std::pair<settings::Settings, std::string> read(const std::string& text) const
    {
        const fs::path file = folder / "vantor.conf";
        // The same file serves every call, so truncating it clears the earlier, perhaps longer,
        // text. Binary mode matters because several rows are about CR and LF. The stream closes
        // with this statement, before the game reads the file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        std::ostringstream err;
        const settings::Settings settings = settings::readSettings(file, "ProjectVantor", err);
        std::string numbers;
        // The regex iterators point into this string, so it needs a name and must outlive the
        // loop; the temporary returned by str() would be gone after the first expression.
        const std::string said = err.str();
        const std::regex line(": line ([0-9]+) ");
        for (auto match = std::sregex_iterator(said.begin(), said.end(), line); match != std::sregex_iterator(); ++match)
            numbers += (numbers.empty() ? "" : ", ") + (*match)[1].str();
        return { settings, numbers };
    }

    fs::path folder;
};

TEST_F(GameReading, TheGameAndTheWindowReadTrickyFilesAlike)
{
    const std::vector<settings::SettingText> choice { { "display", "scale", "fit" } };
    // The checks are all EXPECT, so one bad row does not hide the rows after it.
    for (const TrickyFile& c : TrickyFiles) {
        SCOPED_TRACE(c.name);
        // The settings come from readIni on the text, the skipped lines from readSettings on a
        // file: two ways into the same contents.
        EXPECT_EQ(readsOf(c.file), c.reads);
        EXPECT_EQ(read(c.file).second, c.skipped);
        if (c.asQt) {
            // Only Qt's side goes through withoutHashKeys; our reading is compared as it is.
            EXPECT_EQ(ourReading(c.file), inireadings::withoutHashKeys(inireadings::qtReading(c.file)));
        }

        const std::string saved = settingswindow::withSettings(c.file, choice);
        EXPECT_EQ(saved, c.saved);
        // The choice is read back, and nothing else has changed.
        auto expected = ourReading(c.file);
        // Starts from the reading before the save and sets one entry, adding it where the file had
        // no scale. Any other setting that the save lost, added or altered makes the two readings
        // differ.
        expected["display/scale"] = "=fit";
        EXPECT_EQ(ourReading(saved), expected);
        // Goes through a file again, this time with the saved text, to see that "fit" also arrives
        // as the enum value the game uses.
        const auto [settings, skipped] = read(saved);
        EXPECT_EQ(settings.display.scale, platform::Scaling::Fit);
        // The lines named before are named again, and no other.
        EXPECT_EQ(std::count(skipped.begin(), skipped.end(), ','), std::count(c.skipped.begin(), c.skipped.end(), ','));
        EXPECT_EQ(skipped.empty(), c.skipped.empty());
    }
}

} // namespace
