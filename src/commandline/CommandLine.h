#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace commandline {

// The options of one program: --help, --version, switches of the program's
// own, and the options Qt reads for itself (-platform, -display...), which are
// let through untouched. Anything else is a mistake that ends the program
// before a window opens.
class CommandLine {
public:
    // `purpose`: a line or two for --help, each line ending in "\n".
    CommandLine(std::string program, std::string purpose);

    // A switch of the program's own, such as "--fullscreen"; `given` becomes
    // true when it appears.
    void addSwitch(std::string name, std::string help, bool& given);

    // An option with a value, "--scale=fit" or "--scale fit"; `value` holds the
    // last one given. With `allowed` values, any other is a mistake.
    void addValue(std::string name, std::string valueName, std::string help, std::optional<std::string>& value,
        std::vector<std::string> allowed = {});

    // Reads the arguments after argv[0]. Returns the exit status when the
    // program should end at once (after --help or --version: 0, on a mistake: 2),
    // or nothing when it should go on and start.
    std::optional<int> read(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

    // Whether -platform or -display named where the windows go, so the
    // environment need not.
    bool windowSystemChosen() const { return windowSystemChosen_; }

    std::string usage() const;

private:
    struct Switch {
        std::string name;
        std::string help;
        bool* given;
    };

    struct Value {
        std::string name;
        std::string valueName;
        std::string help;
        std::optional<std::string>* value;
        std::vector<std::string> allowed;
    };

    std::string program_;
    std::string purpose_;
    std::vector<Switch> switches_;
    std::vector<Value> values_;
    bool windowSystemChosen_ = false;
};

} // namespace commandline
