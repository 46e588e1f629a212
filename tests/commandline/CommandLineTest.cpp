/*
 * Checks how the command line reader treats switches, options with values, Qt's own options and
 * mistakes. Two helpers each build a fresh reader, register options bound to fields of a result,
 * read the arguments into string streams and return everything observed. The tests then compare
 * status, output and the bound fields. An empty status means the program should go on starting; 0
 * and 2 are exit statuses.
 */
#include "commandline/CommandLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Reading {
    // Empty unless the reader wants the program to end.
    std::optional<int> status;
    std::string out;
    std::string err;
    bool fast = false;
    bool windowSystemChosen = false;
};

// The game's command line with one switch of its own, read from `arguments`.
Reading readLine(std::vector<const char*> arguments)
{
    Reading run;
    commandline::CommandLine line("ProjectVantor", "Plays the game.\n");
    line.addSwitch("--fast", "play fast", run.fast);
    // The reader gets the arguments as main does, with the program's name at index 0.
    arguments.insert(arguments.begin(), "ProjectVantor");
    std::ostringstream out;
    std::ostringstream err;
    run.status = line.read(static_cast<int>(arguments.size()), arguments.data(), out, err);
    run.out = out.str();
    run.err = err.str();
    // Asked after the read, since the answer depends on the arguments.
    run.windowSystemChosen = line.windowSystemChosen();
    return run;
}

// Gives the whole text when it has no line break, because substr accepts npos as a length.
std::string firstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

TEST(CommandLine, StartsWithNoArgumentsOrOnlyQtsOwnOptions)
{
    // Values such as "offscreen" and "800x600" must be taken with the option before them, or they
    // would count as unexpected arguments; "-reverse" takes none.
    const std::vector<std::vector<const char*>> lines = {
        {},
        { "-platform", "offscreen" },
        { "--platform", "xcb" },
        { "-display", ":7", "-reverse" },
        { "-geometry", "800x600", "-name", "vantor" },
    };
    for (const auto& arguments : lines) {
        Reading run = readLine(arguments);
        EXPECT_FALSE(run.status.has_value()) << arguments.size() << " arguments";
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "");
    }
}

TEST(CommandLine, PlatformOrDisplayChoosesTheWindowSystem)
{
    EXPECT_TRUE(readLine({ "-platform", "offscreen" }).windowSystemChosen);
    EXPECT_TRUE(readLine({ "-display", ":3" }).windowSystemChosen);
    EXPECT_FALSE(readLine({ "-reverse" }).windowSystemChosen);
    EXPECT_FALSE(readLine({}).windowSystemChosen);
}

TEST(CommandLine, OwnSwitchIsSetOnlyWhenGiven)
{
    EXPECT_TRUE(readLine({ "--fast" }).fast);
    EXPECT_FALSE(readLine({ "-platform", "offscreen" }).fast);
}

TEST(CommandLine, HelpAndVersionEndWithStatusZero)
{
    Reading help = readLine({ "--help" });
    // Comparing the optional with 0 also fails when it is empty, so this proves that the reader
    // asked for an end.
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(firstLine(help.out), "Usage: ProjectVantor [OPTION]...");
    EXPECT_NE(help.out.find("--fast"), std::string::npos) << "the program's own switches are listed";
    EXPECT_NE(help.out.find("-platform NAME"), std::string::npos);
    EXPECT_EQ(help.err, "");

    Reading version = readLine({ "--version" });
    EXPECT_EQ(version.status, 0);
    // VANTOR_TEST_VERSION must be a string literal, as it is joined to its neighbours at compile
    // time.
    EXPECT_EQ(version.out, "ProjectVantor " VANTOR_TEST_VERSION "\n");
}

TEST(CommandLine, MistakesEndWithStatusTwoAndOneLineNamingThem)
{
    struct Case {
        std::vector<const char*> arguments;
        std::string error;
    };
    const std::vector<Case> cases = {
        { { "--fsat" }, "ProjectVantor: unknown option '--fsat'" },
        { { "-x" }, "ProjectVantor: unknown option '-x'" },
        { { "--fast", "--vresion" }, "ProjectVantor: unknown option '--vresion'" },
        { { "level3" }, "ProjectVantor: unexpected argument 'level3'" },
        { { "-display" }, "ProjectVantor: option '-display' needs a value" },
        // A typo next to --help still ends in an error, not the help.
        { { "--help", "--hepl" }, "ProjectVantor: unknown option '--hepl'" },
    };
    for (const Case& c : cases) {
        Reading run = readLine(c.arguments);
        EXPECT_EQ(run.status, 2) << c.error;
        EXPECT_EQ(firstLine(run.err), c.error);
        // The line break at the front of the searched text shows that the usage begins a line of
        // its own below the error.
        EXPECT_NE(run.err.find("\nUsage: ProjectVantor [OPTION]...\n"), std::string::npos) << c.error;
        EXPECT_EQ(run.out, "");
    }
}

} // namespace

namespace {

struct ValueReading {
    std::optional<int> status;
    std::string err;
    std::string help;
    // Empty when the option was not given, which differs from an empty string: "--screen=" gives
    // "".
    std::optional<std::string> scale;
    std::optional<std::string> screen;
};

ValueReading readValues(std::vector<const char*> arguments)
{
    ValueReading run;
    commandline::CommandLine line("ProjectVantor", "Plays the game.\n");
    // The last argument limits the accepted words; "--screen" below has no such list and takes any
    // text.
    line.addValue("--scale", "MODE", "how the game fills the screen", run.scale, { "none", "integer", "fit" });
    line.addValue("--screen", "NAME", "the monitor to play on", run.screen);
    arguments.insert(arguments.begin(), "ProjectVantor");
    std::ostringstream out;
    std::ostringstream err;
    run.status = line.read(static_cast<int>(arguments.size()), arguments.data(), out, err);
    run.err = err.str();
    // Takes the usage text straight from the reader, so the help can be checked without passing
    // "--help".
    run.help = line.usage();
    return run;
}

} // namespace

// Both spellings must fill the same field, an option not given must leave its field empty, and a
// value must not swallow the Qt option that follows it.
TEST(CommandLine, ValuesAreTakenAfterAnEqualsSignOrAsTheNextArgument)
{
    struct Case {
        std::vector<const char*> arguments;
        std::optional<std::string> scale;
        std::optional<std::string> screen;
    };
    const std::vector<Case> cases = {
        { {}, std::nullopt, std::nullopt },
        { { "--scale=fit" }, "fit", std::nullopt },
        { { "--scale", "integer", "--screen=HDMI-1" }, "integer", "HDMI-1" },
        { { "--screen", "DP-2", "-reverse" }, std::nullopt, "DP-2" },
        // The last one given wins, as a later word usually does.
        { { "--scale=fit", "--scale=none" }, "none", std::nullopt },
        { { "--screen=" }, std::nullopt, "" },
    };
    for (const Case& c : cases) {
        const ValueReading run = readValues(c.arguments);
        EXPECT_FALSE(run.status.has_value()) << run.err;
        EXPECT_EQ(run.scale, c.scale);
        EXPECT_EQ(run.screen, c.screen);
    }
}

TEST(CommandLine, AValueOutsideTheChoicesIsOneLineNamingItAndStatusTwo)
{
    // The joined and the separate spelling must give the same message, and the refused word must
    // not reach the field.
    for (const auto& arguments : std::vector<std::vector<const char*>> { { "--scale=huge" }, { "--scale", "huge" } }) {
        const ValueReading run = readValues(arguments);
        EXPECT_EQ(run.status, 2);
        // Compares the whole error output, so a usage text after this message would fail the test.
        EXPECT_EQ(run.err, "ProjectVantor: 'huge' is not a value of --scale (one of none, integer, fit)\n");
        EXPECT_FALSE(run.scale.has_value());
    }
    // Choices are matched exactly: a prefix of one is not taken for it.
    EXPECT_EQ(readValues({ "--scale=Fit" }).status, 2);
    // A longer name that merely begins with "--scale" must not be accepted as that option.
    EXPECT_EQ(readValues({ "--scales=fit" }).status, 2);
}

// With no next argument to take, the reader must report the option by name and not read past the
// end of the list.
TEST(CommandLine, AValueOptionAtTheEndWithoutItsValueIsAMistake)
{
    const ValueReading run = readValues({ "--screen" });
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(firstLine(run.err), "ProjectVantor: option '--screen' needs a value");
}

TEST(CommandLine, HelpListsValueOptionsWithTheirValueNames)
{
    // The value names MODE and NAME come from the registration in readValues, so changing them
    // there breaks these checks.
    const std::string help = readValues({}).help;
    EXPECT_NE(help.find("--scale=MODE"), std::string::npos) << help;
    EXPECT_NE(help.find("--screen=NAME"), std::string::npos) << help;
}
