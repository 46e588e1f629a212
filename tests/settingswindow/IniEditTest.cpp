/*
 * Hands the text of a settings file and a fixed list of choices to withSettings and compares the
 * result with the exact text expected. Both sides are strings in memory, so no file on disk takes
 * part. One test runs a table of differently shaped files through the same three choices; the
 * other checks that a text already holding them comes back identical.
 */
#include "settingswindow/IniEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using settings::SettingText;
using settingswindow::withSettings;

// Two keys share a group, one value is empty and one key stands in a second group. The order
// counts: what is missing is added in this order, so an empty file gets scale, then screen, then
// [keys].
const std::vector<SettingText> Chosen {
    { "display", "scale", "integer" },
    { "display", "screen", "" },
    { "keys", "torpedo", "Control_L" },
};

TEST(IniEdit, ReplacesValuesInPlaceAddsWhatIsMissingAndKeepsEveryOtherLine)
{
    struct Case {
        const char* name;
        std::string file;
        // The whole text is compared, so a lost comment, a stray blank line or a changed line end
        // fails as well.
        std::string edited;
    };
    // New keys join the settings of their section, not its end. In the row with unknown keys,
    // screen= lands after brightness=3 and before the blank line that parts [display] from
    // [later]. A comment is no part of the value: screen=;none already counts as empty and stays,
    // while screen="DP-1" ; office loses its quotes with the value and keeps the comment.
    const std::vector<Case> cases = {
        { "no file yet", "", "[display]\nscale=integer\nscreen=\n\n[keys]\ntorpedo=Control_L\n" },
        { "values replaced where they stand",
            "[keys]\ntorpedo=Alt_L\nlaser=space\n[display]\nscreen=HDMI-1\nscale=fit\n",
            "[keys]\ntorpedo=Control_L\nlaser=space\n[display]\nscreen=\nscale=integer\n" },
        { "comments, unknown keys and groups kept; blanks around = kept",
            "; my settings\n[display]\n# large screen\nscale = fit\nbrightness=3\n\n[later]\nx=1\n[keys]\nlaser=space\n",
            "; my settings\n[display]\n# large screen\nscale = integer\nbrightness=3\nscreen=\n\n[later]\nx=1\n[keys]\nlaser=space\ntorpedo=Control_L\n" },
        { "a missing group appended after the rest",
            "[display]\nscale=none\nscreen=DP-1\n",
            "[display]\nscale=integer\nscreen=\n\n[keys]\ntorpedo=Control_L\n" },
        { "no line end on the last line",
            "[display]\nscale=fit",
            "[display]\nscale=integer\nscreen=\n\n[keys]\ntorpedo=Control_L\n" },
        { "Windows line ends kept and used for new lines",
            "[display]\r\nscale=fit\r\n",
            "[display]\r\nscale=integer\r\nscreen=\r\n\r\n[keys]\r\ntorpedo=Control_L\r\n" },
        { "a key twice: both lines get the value",
            "[display]\nscale=fit\nscale=none\nscreen=\n[keys]\ntorpedo=Alt_L\n",
            "[display]\nscale=integer\nscale=integer\nscreen=\n[keys]\ntorpedo=Control_L\n" },
        { "a group twice: new keys go to its last section",
            "[display]\nscale=fit\n[keys]\nlaser=space\n[display]\nbrightness=2\n\n; end\n",
            "[display]\nscale=integer\n[keys]\nlaser=space\ntorpedo=Control_L\n[display]\nbrightness=2\nscreen=\n\n; end\n" },
        { "same key names in other groups and before any group untouched",
            "scale=fit\n[sound]\nscale=fit\ntorpedo=x\n[display]\nscreen=\nscale=none\n[keys]\ntorpedo=Alt_L\n",
            "scale=fit\n[sound]\nscale=fit\ntorpedo=x\n[display]\nscreen=\nscale=integer\n[keys]\ntorpedo=Control_L\n" },
        { "lines that cannot be read kept as they are",
            "[display\nscale fit\n=x\n[display]\nscale=fit\nscreen=\n[keys]\ntorpedo=Alt_L\n",
            "[display\nscale fit\n=x\n[display]\nscale=integer\nscreen=\n[keys]\ntorpedo=Control_L\n" },
        { "a comment after a value kept",
            "[display]\nscale=fit ; big screen\nscreen=;none\n[keys]\ntorpedo=Alt_L\t; was Alt\n",
            "[display]\nscale=integer ; big screen\nscreen=;none\n[keys]\ntorpedo=Control_L\t; was Alt\n" },
        { "a group header with a comment is the group",
            "[display]\nscreen=HDMI-1\n[keys] ; mine\nup=w\n",
            "[display]\nscreen=\nscale=integer\n[keys] ; mine\nup=w\ntorpedo=Control_L\n" },
        { "a comment after a quoted value kept",
            "[display]\nscreen=\"DP-1\" ; office\nscale=\"fit\"\n[keys]\ntorpedo=\"Alt_L\";was\n",
            "[display]\nscreen= ; office\nscale=integer\n[keys]\ntorpedo=Control_L;was\n" },
        { "a value's = kept as text after the first",
            "[keys]\ntorpedo=a=b\n[display]\nscale=\nscreen=x\n",
            "[keys]\ntorpedo=Control_L\n[display]\nscale=integer\nscreen=\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(withSettings(c.file, Chosen), c.edited);
    }
}

TEST(IniEdit, AFileThatAlreadyHoldsTheSettingsStaysByteForByte)
{
    // The line ends are mixed on purpose, with one CR LF after [keys] and none after y=z: an edit
    // that evened them out or closed the last line would show here.
    const std::string file = "# vantor\n[display]\nscale=integer\nscreen=\n\n[keys]\r\ntorpedo=Control_L\n[x]\ny=z";
    EXPECT_EQ(withSettings(file, Chosen), file);
}

} // namespace
