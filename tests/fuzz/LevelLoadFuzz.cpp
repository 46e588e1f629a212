// Any level file loads and its world plays five seconds of frame ticks on the
// headless backend without undefined behaviour or a crash, or fewer if the
// level ends or the ship is lost first; bad-number messages are answered at
// once.
#include "game/UnitVantor.h"
#include "platform/component/Application.h"
#include "platform/headless/HeadlessBackend.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Five seconds of play. Positions and speeds come from the file, so whatever
// the tick can do shows within them: an enemy entering at the right edge at
// 14 pixels a tick is past the left edge, and its level over, by the end.
// The ticks take nearly all of a run's time: each composes a whole frame,
// whose rows the address sanitizer checks one by one.
constexpr std::int64_t Ticks = 100;

platform::HeadlessBackend* backend = nullptr;
std::filesystem::path workFolder;

// The game finds its level files below the working directory; libFuzzer's own
// files are relative to the directory it was started in, so each input is
// played in the work folder and the start directory restored afterwards.
class InWorkFolder {
public:
    InWorkFolder()
        : m_previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(workFolder);
    }
    ~InWorkFolder() { std::filesystem::current_path(m_previous); }
    InWorkFolder(const InWorkFolder&) = delete;
    InWorkFolder& operator=(const InWorkFolder&) = delete;

private:
    std::filesystem::path m_previous;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A working folder of its own, in memory where there is one.
    const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string folder = std::string(base) + "/vantor-level-fuzz-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr)
        std::abort();
    workFolder = folder;
    std::filesystem::create_directory(workFolder / "Levels");
    std::atexit([] { std::filesystem::remove_all(workFolder); });

    // Both live as long as the process: the game's form belongs to the application.
    backend = new platform::HeadlessBackend({ BackBufferWidth, BackBufferHeight });
    auto* application = new platform::Application(*backend, "Projectvantor");
    application->createForm(Form1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const InWorkFolder inWorkFolder;
    std::FILE* out = std::fopen("Levels/LevVTR1.lvl", "wb");
    if (out == nullptr || std::fwrite(data, 1, size, out) != size || std::fclose(out) != 0)
        std::abort();

    Level = 1;
    LevelCount = 10;
    Form1->show();
    if (EnemyCount < 1 || EnemyCount > MaxEnemies)
        std::abort();
    // Once the frame tick has stopped its timer the level is over: nothing
    // more happens to the world.
    for (std::int64_t tick = 0; tick < Ticks && Form1->SpaceTimer.enabled(); ++tick)
        backend->advance(Form1->SpaceTimer.interval());

    Form1->SpaceTimer.setEnabled(false);
    Form1->FTimer.setEnabled(false);
    Form1->hide();
    for (const auto& box : backend->boxes()) {
        if (box.kind != platform::BoxKind::Information)
            std::abort();
    }
    backend->clearBoxes();
    return 0;
}
