// SDL shared by the sound device's thread, which starts and stops SDL's
// audio on the SDL fallback, and the program's thread, which starts, pumps
// and stops the pads. Run under the thread sanitizer as well, which cannot
// see into SDL itself: the calls that change SDL's unlocked state pass
// through stand-ins here that change a state of their own, which the
// sanitizer does see.

#include "platform/gamepad/Gamepads.h"
#include "platform/sound/device/SdlOutput.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// Written, without a lock, by every call that changes SDL's own unlocked state.
int sdlStateChanges = 0;

template <typename Function>
Function* inSdl(const char* name)
{
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

int SDL_InitSubSystem(Uint32 flags)
{
    ++sdlStateChanges;
    static auto* real = inSdl<int(Uint32)>("SDL_InitSubSystem");
    return real(flags);
}

void SDL_QuitSubSystem(Uint32 flags)
{
    ++sdlStateChanges;
    static auto* real = inSdl<void(Uint32)>("SDL_QuitSubSystem");
    real(flags);
}

SDL_bool SDL_SetHint(const char* name, const char* value)
{
    ++sdlStateChanges;
    static auto* real = inSdl<SDL_bool(const char*, const char*)>("SDL_SetHint");
    return real(name, value);
}

} // extern "C"

namespace {

using namespace std::chrono_literals;

TEST(SdlThreads, TheSoundThreadsAudioAndThePadsStartAndStopSafelyTogether)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_IGNORE_DEVICES_EXCEPT, "0x0000/0x0000");
    const int changesBefore = sdlStateChanges;
    std::atomic<bool> done = false;
    std::atomic<int> soundRounds = 0;
    std::thread sound([&] {
        while (!done.load(std::memory_order_relaxed)) {
            platform::SdlOutput output("sdl-threads-test");
            if (output.open([](std::span<std::int16_t> out) { std::fill(out.begin(), out.end(), 0); }, [] { }, {}))
                output.close();
            soundRounds.fetch_add(1, std::memory_order_relaxed);
        }
    });
    int padRounds = 0;
    int padsWithoutEvents = 0;
    const auto end = std::chrono::steady_clock::now() + 3s;
    // The counters are relaxed: nothing but SDL's own use orders the two threads.
    while (std::chrono::steady_clock::now() < end || soundRounds.load(std::memory_order_relaxed) < 20 || padRounds < 20) {
        platform::Gamepads pads([] { return nullptr; }, {}, "sdl-threads-test", { false, {} });
        pads.pump();
        if ((SDL_WasInit(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER)) != (SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER))
            ++padsWithoutEvents;
        ++padRounds;
    }
    done.store(true, std::memory_order_relaxed);
    sound.join();
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_GT(sdlStateChanges, changesBefore) << "the stand-ins saw SDL's use";
    EXPECT_EQ(padsWithoutEvents, 0);
    EXPECT_EQ(SDL_WasInit(0), 0u) << "every subsystem stopped with its last user";
}

} // namespace
