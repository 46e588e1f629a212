// Any file checks without undefined behaviour, a crash or a hang, and the
// check agrees with the game: it reports an error exactly when the game showed
// a bad-number message, and every finding names a line of the file.
#include "autopilot/GameRun.h"
#include "leveltool/LevelCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

GameRun* run = nullptr;
std::string levelPath;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string folder = std::string(base) + "/vantor-level-check-fuzz-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr)
        std::abort();
    static const std::filesystem::path workFolder = folder;
    std::atexit([] { std::filesystem::remove_all(workFolder); });
    levelPath = folder + "/level.lvl";
    run = new GameRun;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::FILE* out = std::fopen(levelPath.c_str(), "wb");
    if (out == nullptr || std::fwrite(data, 1, size, out) != size || std::fclose(out) != 0)
        std::abort();

    const leveltool::CheckReport report = leveltool::checkLevelFile(*run, levelPath);
    if (!report.failure.empty())
        std::abort();
    const bool errors = std::any_of(report.findings.begin(), report.findings.end(),
        [](const leveltool::Finding& f) { return f.kind == leveltool::Finding::Kind::Error; });
    if (errors != (report.gameMessages > 0) || report.status() != (errors ? 1 : 0))
        std::abort();
    const auto lines = static_cast<std::size_t>(std::count(data, data + size, '\n')) + 1;
    for (const leveltool::Finding& finding : report.findings) {
        if (finding.line < 1 || finding.line > lines || finding.text.empty())
            std::abort();
        (void)leveltool::formatFinding(levelPath, finding);
    }
    return 0;
}
