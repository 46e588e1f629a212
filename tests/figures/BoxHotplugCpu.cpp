// The CPU the program takes while a box that a pad's press opened is up and
// input devices come and go: the pads' service on Qt's loop, a virtual pad,
// and a folder of its own standing for /dev/input, where a device node comes
// and goes four times a second. The box is a nested loop of three seconds,
// as a message box's is. Prints the process's CPU time over the box as a
// share of one core.

#include "VirtualPad.h"

#include "platform/component/Application.h"
#include "platform/component/Form.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/qt/GamepadPump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace {

double cpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

constexpr int BoxMilliseconds = 3000;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication qt(argc, argv);
    char pattern[] = "/tmp/box-hotplug-XXXXXX";
    if (!mkdtemp(pattern))
        return 1;
    const std::filesystem::path devices = pattern;

    platform::HeadlessBackend backend;
    platform::Application application(backend, "box_hotplug_cpu");
    platform::Form form;
    auto& start = form.add<platform::Control>(platform::Rect { 0, 0, 10, 10 });
    form.padScene = [] { return platform::PadScene::Menu; };
    form.padConfirm = &start;
    form.show();

    double cpu = -1;
    start.onClick = [&] {
        QTimer devicesComeAndGo;
        QObject::connect(&devicesComeAndGo, &QTimer::timeout, [&] {
            const auto node = devices / "event0";
            if (std::filesystem::exists(node))
                std::filesystem::remove(node);
            else
                std::ofstream { node };
        });
        devicesComeAndGo.start(250);
        QEventLoop box;
        QTimer::singleShot(BoxMilliseconds, &box, &QEventLoop::quit);
        const double before = cpuSeconds();
        box.exec();
        cpu = cpuSeconds() - before;
    };

    VirtualPad::ignoreRealPads();
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    VirtualPad pad;
    platform::GamepadPump pump([&] { return &form; }, {}, "box_hotplug_cpu", { false, devices });
    QTimer::singleShot(100, [&] { pad.button(SDL_CONTROLLER_BUTTON_A, true); });
    QTimer::singleShot(200, [&] { pad.button(SDL_CONTROLLER_BUTTON_A, false); });
    QTimer::singleShot(BoxMilliseconds + 1000, &qt, &QCoreApplication::quit);
    qt.exec();
    pad.unplug();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    std::filesystem::remove_all(devices);
    if (cpu < 0) {
        std::fprintf(stderr, "box_hotplug_cpu: the pad's press opened no box\n");
        return 1;
    }
    std::printf("CPU while a box is up and devices come and go: %.1f%% of one core (%.3f s over %d ms)\n",
        100 * cpu / (BoxMilliseconds / 1000.0), cpu, BoxMilliseconds);
    return 0;
}
