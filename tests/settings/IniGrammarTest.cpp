/*
 * Holds the settings grammar against Qt's own INI reader. The same bytes go through both readers,
 * each result becomes a map from full key to shown value, and the maps must be equal. Where the
 * two differ on purpose, as with hash comments and open quotes, the difference itself is pinned
 * down. The other tests turn to what Qt gives no answer for: that written values survive a round
 * trip, and that the lines read keep each byte and the right number.
 */
#include "IniReadings.h"

#include "settings/IniLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using inireadings::ourReading;
using inireadings::qtReading;
using inireadings::withoutHashKeys;
using settings::IniLineKind;

TEST(IniGrammar, ReadsEveryKeyAsQtDoes)
{
    // Each text is a whole file aimed at a few rules: line ends, group headers, escapes, quotes,
    // lists, typed values, broken UTF-8, repeated keys. A new rule of the grammar belongs here as
    // one more file.
    const std::vector<std::string> files = {
        "[display]\nscale=fit\nscreen=HDMI-1\n",
        "[keys] ; mine\nup=w\n[display]  ;x\nscale=fit\n",
        "\xEF\xBB\xBF[keys]\nup=w\n",
        "[display]\r\nscale=fit\r\n[keys]\rup=w\rdown=s\n\rleft=a",
        "[display\nscale=fit\n",
        "[display]scale=fit\nscreen=x\n",
        "[ display ]\nscale = fit \n",
        "[General]\nscale=fit\n[%General]\nscale=none\n[disp%6Cay]\nsc%61le=x\nsc%U0061le2=y\n",
        "[display]\nscale=f\\\nit\nscreen=a\\\r\nb\\\n\rc\n",
        "[display]\nscale=fit ; big\nscreen=\"DP-1\" ; office\nx=\"a;b\"\ny=a\\;b\n",
        "[display]\n  ; note\n\tscale\t=\tfit\t\n\vscreen=x\n",
        "[keys]\nup=w, Up\ndown= s ,\"Down \",\nleft=\"a,b\"\nright=,\nlaser=\"\"\n",
        "[display]\nscreen=\"  spaced  \"\nscale=  \"a\"  b  \nx= a\\  \ny=a\\ty\\n\n",
        "[display]\nscreen=\\x41\\x4a1\\101\\8z\\q\nx=\\xD83D\\xDE00 \\xD83D.\ny=\\x\nz=a\\\n",
        "[display]\nscreen=@@home\nscale=@String(fit)\nx=@ByteArray(fit)\ny=@Invalid()\nz=@Rect(1 2 3 4)\nw=@Rect(1 2)\nv=@x\nu=@@a,@@b\nt=@a,b\n",
        "[display]\nscreen=\xD0\x9C\xD0\xBE\xD0\xBD\nscale=\xff\xfe\x01\nx=\xC3\"\xA9\"\ny=ab\xC3\n",
        "[display]\nscale=integer\nscale=none\n[keys]\nup=w\n[display]\nscreen=DP-1\nscale=fit\n",
        "scale=fit\n[keys]\n[display]\na=b=c\nb\"=\"c=d\nc=\"x\" \"y\"\n",
        "[display]\n# old = 1\nscale=fit\n#x\n",
        "[Display]\nScale=fit\n",
        // Qt reads "=x" as a key without a name, which is no setting; the grammar skips it.
        "[display]\nscale fit\nscreen=y\n",
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        // Qt takes "# old = 1" for a key named "# old", so such keys are dropped from its side
        // before comparing.
        EXPECT_EQ(ourReading(file), withoutHashKeys(qtReading(file)));
    }
}

// Where Qt runs a quote left open on through the lines after it, up to the
// next quote (here in a comment), the grammar ends it with its line and reads on.
TEST(IniGrammar, AQuoteLeftOpenEndsWithItsLine)
{
    // Qt's value of screen runs to the quote before x and swallows the [keys] line, so down lands
    // in display. The grammar gives up only the screen line, so [keys] still counts and up and
    // down are both in it.
    const std::string file = "[display]\nscreen=\"HDMI-1\n[keys]\nup=w\n# it's \"x\ndown=s\n";
    EXPECT_EQ(qtReading(file),
        (inireadings::Reading { { "display/screen", "=HDMI-1\n[keys]\nup=w\n# it's x" }, { "display/down", "=s" } }));
    EXPECT_EQ(ourReading(file), (inireadings::Reading { { "keys/up", "=w" }, { "keys/down", "=s" } }));
    const auto lines = settings::readIni(file).lines;
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1].kind, IniLineKind::Unreadable);
    EXPECT_EQ(lines[1].note, "has a quote (\") that is not closed and was skipped");
    EXPECT_EQ(lines[4].kind, IniLineKind::Comment);
}

TEST(IniGrammar, WrittenValuesReadBackAsThemselves)
{
    // The split literals keep an escape from taking in the letters after it: "\x01a" would be one
    // hex escape. The value with a NUL needs its length of 6 given, or the string would end at
    // "nul".
    const std::vector<std::string> values = {
        "", "fit", "a,b", "a, b", "\"quoted\"", "semi;colon", "a;b # c", "back\\slash", "end\\", "\\x41",
        "100%", "%41", "k=v", "==", "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9", "\xF0\x9F\x98\x80",
        " lead", "trail ", "  ", "\ttab\t", "@at", "@@two", "@Invalid()", "@Rect(1 2 3 4)", "@String(x)", "#hash", ";semi",
        "[group]", "new\nline", "cr\r", std::string("nul\0" "1f", 6), "\x01" "a", "\x7f" "F", "a\"b;c,d=e", "Alt_L Alt_R",
    };
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        const std::string file = "[display]\nscreen=" + settings::escapedValue(value) + "\n";
        // The leading "=" also proves the kind: "a,b" left unescaped would show as the list [a|b],
        // and "@Invalid()" as typed.
        EXPECT_EQ(qtReading(file), (inireadings::Reading { { "display/screen", "=" + value } })) << file;
        EXPECT_EQ(ourReading(file), (inireadings::Reading { { "display/screen", "=" + value } })) << file;
    }
}

TEST(IniGrammar, LinesKeepEveryByteAndCountAsAnEditorCountsThem)
{
    const std::string file = "\xEF\xBB\xBF[a]\r\nk=v\\\r\nw\n\r; c\rx\n=y";
    const settings::IniFile ini = settings::readIni(file);
    std::string bytes(ini.byteOrderMark);
    std::vector<std::pair<int, IniLineKind>> numbers;
    for (const auto& line : ini.lines) {
        bytes += std::string(line.text) + std::string(line.end);
        numbers.emplace_back(line.number, line.kind);
    }
    EXPECT_EQ(bytes, file);
    const std::vector<std::pair<int, IniLineKind>> expected {
        { 1, IniLineKind::Group }, { 2, IniLineKind::Setting }, { 4, IniLineKind::Blank },
        { 5, IniLineKind::Comment }, { 6, IniLineKind::Unreadable }, { 7, IniLineKind::Unreadable },
    };
    EXPECT_EQ(numbers, expected);
    EXPECT_EQ(ini.lines[1].value.text(), "vw");
    // The offsets count within the line's raw text, here from 2 to 7, and take in the backslash
    // and line end that value.text() leaves out.
    EXPECT_EQ(ini.lines[1].text.substr(ini.lines[1].valueBegin, ini.lines[1].valueEnd - ini.lines[1].valueBegin), "v\\\r\nw");
}

} // namespace
