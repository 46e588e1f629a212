// vantor-level: checks, simulates and previews level files on the game's own
// loader, frame tick and sprite sheets.
#include "autopilot/GameRun.h"
#include "leveltool/LevelCheck.h"
#include "leveltool/Preview.h"
#include "leveltool/ProgressLine.h"
#include "leveltool/ReplayCheck.h"
#include "leveltool/Simulation.h"
#include "platform/component/Error.h"
#include "platform/drawing/PictureFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Also the status check starts from, and what simulate and preview return once they finish without
// an error.
constexpr int Clean = 0;
// Doubles as the exit status after an exception caught in main, so a caller sees 2 for a wrong
// command line and for a command that threw.
constexpr int UsageError = 2;
// A file with more findings than this is no level file worth reading line by line.
constexpr std::size_t ShownFindings = 50;

// Printed to stdout for help and to stderr after a usage error. It promises exit statuses, so a
// change to what check or replay returns needs a change here too.
const char* const Usage = R"(usage: vantor-level check FILE...
       vantor-level simulate FILE [--json]
       vantor-level preview FILE -o OUT.png [--frames SECONDS,...]
       vantor-level replay FILE

check     reports each line the game would refuse, as FILE:LINE: error: ...,
          and what loads but cannot play well, as FILE:LINE: warning: ...
          exit status 0 when the game shows no message, 1 when it would,
          2 when a file cannot be read
simulate  plays the level with nobody at the keys and with the autopilot
preview   draws the level as a strip map with frames of play below it
          (default: a frame every 10 seconds)
replay    plays a replay of the game again, on the level files of the
          working folder, and tells how the level ended
          exit status 0 when the world went as in the run, 1 when it went
          another way, 2 when the replay cannot be read or played here
)";

// Prints to stderr, which keeps stdout for results, and returns the status so that a command can
// turn its arguments down in one return statement.
int usageError(const std::string& text)
{
    std::fprintf(stderr, "vantor-level: %s\n%s", text.c_str(), Usage);
    return UsageError;
}

// One set of fields serves all four commands: parse accepts each known option for any of them, and
// the command then refuses the fields it has no use for.
struct Arguments {
    std::vector<std::string> files;
    bool json = false;
    std::string output;
    std::string frames;
    // Tells a missing --frames from one with an empty value: the first leaves the list of moments
    // empty for drawPreview, the second is refused by parseMoments.
    bool framesGiven = false;
};

// Options may stand anywhere after the command; "--" ends them.
bool parse(int argc, char** argv, Arguments& args, std::string& error)
{
    bool options = true;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (options && arg == "--") {
            options = false;
        } else if (options && arg == "--json") {
            args.json = true;
        } else if (options && (arg == "-o" || arg == "--frames")) {
            // The next argument is the value whatever it looks like, so "-o --json" names a
            // picture called --json. When an option is repeated, the last value stays.
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            (arg == "-o" ? args.output : args.frames) = argv[++i];
            args.framesGiven = args.framesGiven || arg == "--frames";
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            // A lone "-" does not get here: it counts as a file name, as does everything after
            // "--".
            error = "unknown option " + arg;
            return false;
        } else {
            args.files.push_back(arg);
        }
    }
    return true;
}

// Reads "5,10,20" as three values in the order typed, neither sorted nor rid of duplicates;
// "5,,10", "5," and "5s" fail. After a failure `moments` may still hold the items before the bad
// one, so it is of use only when the result is true.
bool parseMoments(const std::string& text, std::vector<double>& moments)
{
    std::size_t start = 0;
    while (start <= text.size()) {
        // After the last comma find gives npos, which min turns into the end of the text; start
        // then becomes size + 1 and the loop ends. After a trailing comma start equals size, so
        // one more, empty item is read and refused.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, comma - start);
        char* end = nullptr;
        errno = 0;
        const double value = std::strtod(item.c_str(), &end);
        // Written as !(value > 0) so that NaN fails too. The upper limit turns infinity away, and
        // errno catches numbers outside the range of a double.
        if (item.empty() || *end != '\0' || errno != 0 || !(value > 0) || value > 1e6)
            return false;
        moments.push_back(value);
        start = comma + 1;
    }
    return !moments.empty();
}

int check(const Arguments& args)
{
    if (args.files.empty())
        return usageError("check needs at least one level file");
    if (args.json || !args.output.empty() || args.framesGiven)
        return usageError("check takes no options");
    GameRun run;
    int status = Clean;
    for (const std::string& path : args.files) {
        const leveltool::CheckReport report = leveltool::checkLevelFile(run, path);
        // A file that fails does not stop the loop: findings it still has are printed and the next
        // file is checked.
        if (!report.failure.empty())
            std::fprintf(stderr, "vantor-level: %s: %s\n", path.c_str(), report.failure.c_str());
        std::size_t shown = 0;
        for (const leveltool::Finding& finding : report.findings) {
            // Compared before it is incremented, so 50 findings print in full, while 53 give 50
            // lines and then "3 more findings not shown".
            if (shown++ == ShownFindings) {
                std::printf("%s: %zu more findings not shown\n", path.c_str(), report.findings.size() - ShownFindings);
                break;
            }
            std::printf("%s\n", leveltool::formatFinding(path, finding).c_str());
        }
        // The highest status of all files wins: 0, 1, 0 ends as 1, and a later good file cannot
        // lower it.
        status = std::max(status, report.status());
    }
    return status;
}

int simulate(const Arguments& args)
{
    if (args.files.size() != 1)
        return usageError("simulate takes one level file");
    if (!args.output.empty() || args.framesGiven)
        return usageError("simulate takes no option but --json");
    const std::string& path = args.files.front();
    leveltool::Simulation simulation;
    {
        // The inner block destroys the progress line before anything else is printed, be it the
        // result or, after an exception, the message from main.
        leveltool::ProgressLine progress(stderr, "simulating " + path);
        simulation = leveltool::simulateLevel(path, [&](std::int64_t done, std::int64_t total) { progress.show(done, total); });
    }
    const std::string text = args.json ? leveltool::simulationJson(path, simulation) : leveltool::simulationText(path, simulation);
    std::fputs(text.c_str(), stdout);
    return Clean;
}

// Compares device and inode rather than the text of the paths, so "a" and "./a", links and hard
// links count as one file. A path that does not exist yet, the usual case for a new picture, gives
// false.
bool sameFile(const std::string& a, const std::string& b)
{
    struct stat first {}, second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev
        && first.st_ino == second.st_ino;
}

int preview(const Arguments& args)
{
    if (args.files.size() != 1)
        return usageError("preview takes one level file");
    if (args.output.empty())
        return usageError("preview needs -o OUT.png");
    if (args.json)
        return usageError("preview takes no --json");
    std::vector<double> moments;
    if (args.framesGiven && !parseMoments(args.frames, moments))
        return usageError("--frames takes moments in seconds, such as 5,10,20");
    const std::string& path = args.files.front();
    // Has to come before the fopen below, whose "wb" empties an existing file at once.
    if (sameFile(path, args.output))
        return usageError("the picture would overwrite the level file");

    leveltool::Preview preview;
    {
        leveltool::ProgressLine progress(stderr, "drawing " + path);
        preview = leveltool::drawPreview(path, moments, [&](std::int64_t done, std::int64_t total) { progress.show(done, total); });
    }
    // Missed moments are only reported; the picture is still written and the status stays 0.
    for (const double s : preview.missed)
        std::fprintf(stderr, "vantor-level: no frame at %g s: the level ends after %g s\n", s,
                     preview.ticks * static_cast<double>(TickMilliseconds) / 1000.0);

    // Encoded before the output is opened, so that an exception here leaves an older picture at
    // that path as it was.
    const std::vector<std::uint8_t> png = platform::encodePng(*preview.picture);
    std::FILE* out = std::fopen(args.output.c_str(), "wb");
    if (out == nullptr)
        throw platform::Error(args.output + ": " + std::strerror(errno));
    const bool written = std::fwrite(png.data(), 1, png.size(), out) == png.size();
    // Kept at once, because fclose may set errno again.
    const int writeError = errno;
    // fclose stands first so that the file is closed even after a short write. Its result counts
    // as well, since buffered bytes may reach the disk, and fail to, only there.
    if (std::fclose(out) != 0 || !written) {
        std::remove(args.output.c_str());
        throw platform::Error(args.output + ": " + std::strerror(written ? errno : writeError));
    }
    return Clean;
}

int replay(const Arguments& args)
{
    if (args.files.size() != 1)
        return usageError("replay takes one replay file");
    if (args.json || !args.output.empty() || args.framesGiven)
        return usageError("replay takes no options");
    const std::string& path = args.files.front();
    const leveltool::ReplayOutcome outcome = leveltool::checkReplay(path);
    std::printf("%s\n", leveltool::outcomeText(outcome).c_str());
    // Asks whether there is a value, not whether it is zero: a world that parts from the run in
    // second 0 still ends with status 1.
    if (!outcome.divergedAt)
        return Clean;
    std::printf("%s: the world went another way than in the run by second %lld\n", path.c_str(),
                static_cast<long long>(*outcome.divergedAt));
    return 1;
}

} // namespace

// Help is answered before parse, so whatever follows it is ignored. The value a command returns
// becomes the exit status; an exception is printed by one of the handlers and falls through to the
// last return.
int main(int argc, char** argv)
{
    if (argc < 2)
        return usageError("a command is needed");
    const std::string command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(Usage, stdout);
        return Clean;
    }
    Arguments args;
    std::string error;
    if (!parse(argc, argv, args, error))
        return usageError(error);
    try {
        if (command == "check")
            return check(args);
        if (command == "simulate")
            return simulate(args);
        if (command == "preview")
            return preview(args);
        if (command == "replay")
            return replay(args);
        return usageError("unknown command " + command);
    } catch (const platform::Error& e) {
        const std::string file = args.files.empty() ? std::string() : args.files.front() + ": ";
        std::fprintf(stderr, "vantor-level: %s%s\n", file.c_str(), e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vantor-level: %s\n", e.what());
    }
    return UsageError;
}
