/*
 * Reads a program's arguments into variables the caller has registered, and builds the help text
 * from the same lists. Options are registered first with addSwitch and addValue, then read goes
 * through the arguments once. Each is tried as help or version, then as the program's own option,
 * then as one of Qt's. Qt's options are only checked and stepped over here, with a note kept when
 * one of them chooses the window system.
 */
#include "commandline/CommandLine.h"

#include "Version.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace commandline {

namespace {

// Qt's own options, which QApplication reads from the same arguments. Qt takes
// them with one dash or two.
struct QtOption {
    std::string_view name;
    bool takesValue;
};

constexpr std::array QtOptions {
    QtOption { "platform", true },      QtOption { "platformpluginpath", true }, QtOption { "platformtheme", true },
    QtOption { "plugin", true },        QtOption { "display", true },            QtOption { "geometry", true },
    QtOption { "qwindowgeometry", true }, QtOption { "qwindowicon", true },     QtOption { "qwindowtitle", true },
    QtOption { "name", true },          QtOption { "title", true },              QtOption { "style", true },
    QtOption { "stylesheet", true },    QtOption { "session", true },            QtOption { "reverse", false },
    QtOption { "sync", false },         QtOption { "nograb", false },            QtOption { "dograb", false },
};

// Returns null for anything that is not exactly a Qt option. "-platform" and "--platform" both
// give "platform", but "-platform=xcb" finds nothing, since the whole rest of the argument is
// compared.
const QtOption* qtOption(std::string_view argument)
{
    if (argument.size() < 2 || argument[0] != '-')
        return nullptr;
    std::string_view name = argument.substr(argument[1] == '-' ? 2 : 1);
    auto found = std::find_if(QtOptions.begin(), QtOptions.end(), [name](const QtOption& o) { return o.name == name; });
    return found == QtOptions.end() ? nullptr : &*found;
}

void line(std::string& text, std::string_view left, std::string_view right)
{
    text += "  ";
    text += left;
    // Pads the left part to 20 characters: "--help" has 6 and gets 14 spaces. A name of 20 or more
    // still gets one space, so it never runs into its help.
    text.append(left.size() < 20 ? 20 - left.size() : 1, ' ');
    text += right;
    text += '\n';
}

} // namespace

CommandLine::CommandLine(std::string program, std::string purpose)
    : program_(std::move(program))
    , purpose_(std::move(purpose))
{
}

void CommandLine::addSwitch(std::string name, std::string help, bool& given)
{
    // Only the address of the caller's variable is kept, so the variable must live until read is
    // done.
    switches_.push_back({ std::move(name), std::move(help), &given });
}

void CommandLine::addValue(std::string name, std::string valueName, std::string help, std::optional<std::string>& value,
    std::vector<std::string> allowed)
{
    // An empty list of allowed values means that any value is accepted.
    values_.push_back({ std::move(name), std::move(valueName), std::move(help), &value, std::move(allowed) });
}

std::string CommandLine::usage() const
{
    std::string text = "Usage: " + program_ + " [OPTION]...\n" + purpose_ + "\n";
    line(text, "--help", "show this help and exit");
    line(text, "--version", "show the version and exit");
    for (const Switch& s : switches_)
        line(text, s.name, s.help);
    for (const Value& v : values_)
        line(text, v.name + "=" + v.valueName, v.help);
    line(text, "-platform NAME", "window system: xcb (X11), wayland, offscreen...");
    line(text, "-display NAME", "the X display to open");
    text += "Qt's other command-line options are accepted as well.\n";
    return text;
}

// An empty result means the program should go on; otherwise it is the exit status, 0 after help or
// version and 2 after a mistake. Values are stored as they are met, so those before a mistake are
// already set, and a repeated option keeps its last value.
std::optional<int> CommandLine::read(int argc, const char* const* argv, std::ostream& out, std::ostream& err)
{
    auto mistake = [&](const std::string& what) {
        err << program_ << ": " << what << '\n' << usage();
        return std::optional<int>(2);
    };
    bool help = false;
    bool version = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help") {
            help = true;
        } else if (argument == "--version") {
            version = true;
        } else if (auto own = std::find_if(switches_.begin(), switches_.end(),
                                           [argument](const Switch& s) { return s.name == argument; });
                   own != switches_.end()) {
            *own->given = true;
        } else if (auto valued = std::find_if(values_.begin(), values_.end(),
                                              [argument](const Value& v) {
                                                  // The "=" is part of the test so that a longer name
                                                  // does not match: "--scale" and "--scale=fit" belong
                                                  // to --scale, "--scaled" does not.
                                                  return argument == v.name || argument.starts_with(v.name + "=");
                                              });
                   valued != values_.end()) {
            std::string value;
            if (argument == valued->name) {
                // The next argument is taken as the value whatever it looks like, even with a
                // leading dash, and the loop then goes on after it.
                if (++i == argc)
                    return mistake("option '" + valued->name + "' needs a value");
                value = argv[i];
            } else {
                value = argument.substr(valued->name.size() + 1);
            }
            const auto& allowed = valued->allowed;
            if (!allowed.empty() && std::find(allowed.begin(), allowed.end(), value) == allowed.end()) {
                std::string choices;
                for (const std::string& a : allowed)
                    choices += (choices.empty() ? "" : ", ") + a;
                // One line: the value is known to be wrong, the rest of the help would hide it.
                err << program_ << ": '" << value << "' is not a value of " << valued->name << " (one of " << choices << ")\n";
                return 2;
            }
            *valued->value = std::move(value);
        } else if (const QtOption* qt = qtOption(argument)) {
            // The index moves only for options that take a value. Without this step the "xcb" of
            // "-platform xcb" would be reported as an unexpected argument.
            if (qt->takesValue && ++i == argc)
                return mistake("option '" + std::string(argument) + "' needs a value");
            if (qt->name == "platform" || qt->name == "display")
                windowSystemChosen_ = true;
        } else if (!argument.empty() && argument[0] == '-') {
            return mistake("unknown option '" + std::string(argument) + "'");
        } else {
            return mistake("unexpected argument '" + std::string(argument) + "'");
        }
    }
    // Mistakes anywhere on the line are reported before help or version is given.
    if (help) {
        // Help wins when both help and version are asked for.
        out << usage();
        return 0;
    }
    if (version) {
        out << program_ << ' ' << VANTOR_VERSION << '\n';
        return 0;
    }
    return std::nullopt;
}

} // namespace commandline
