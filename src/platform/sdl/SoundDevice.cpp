#include "platform/sdl/SoundDevice.h"

#include "platform/Mixer.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

namespace platform {

namespace {

enum class State { Opening, Open, Failed };

// ALSA writes its own lines to standard error when it finds no device; the
// program's one line says all that matters.
void quietAlsa(const char*, int, const char*, int, const char*, ...) { }

// About 12 ms a period: short enough that a sound follows its event within a
// frame, long enough that the callback wakes rarely.
constexpr Uint16 PeriodSamples = 512;

// Sounds still playing at the end get this long to finish.
constexpr auto DrainLimit = std::chrono::milliseconds(250);

} // namespace

struct SoundDevice::Shared {
    std::string program;
    std::atomic<State> state { State::Opening };
    // Set when the device object is gone: an open that finishes late closes at once.
    bool abandoned = false;
    std::mutex opening;
    SDL_AudioDeviceID device = 0;
    Mixer mixer;

    static void callback(void* userData, Uint8* stream, int length)
    {
        auto* shared = static_cast<Shared*>(userData);
        shared->mixer.mix({ reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / 2 });
    }

    void fail(const char* what)
    {
        std::fprintf(stderr, "%s: no sound: %s: %s\n", program.c_str(), what, SDL_GetError());
        state = State::Failed;
    }

    void open()
    {
        std::lock_guard lock(opening);
        if (abandoned)
            return;
        snd_lib_error_set_handler(&quietAlsa);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, program.c_str());
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return fail("no audio driver");
        SDL_AudioSpec wanted {};
        wanted.freq = SoundClip::SampleRate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 1;
        wanted.samples = PeriodSamples;
        wanted.callback = &Shared::callback;
        wanted.userdata = this;
        // SDL converts to whatever the device takes.
        device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (device == 0) {
            fail("cannot open the audio device");
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        SDL_PauseAudioDevice(device, 0);
        state = State::Open;
    }

    void close()
    {
        if (state != State::Open)
            return;
        const auto deadline = std::chrono::steady_clock::now() + DrainLimit;
        while (std::chrono::steady_clock::now() < deadline) {
            SDL_LockAudioDevice(device);
            const bool quiet = mixer.voicesPlaying() == 0;
            SDL_UnlockAudioDevice(device);
            if (quiet)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        state = State::Failed;
    }
};

SoundDevice::SoundDevice(std::string program)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->program = std::move(program);
    // The thread owns a share of the state, so it may outlive this object
    // when the sound system never answers.
    std::thread([shared = m_shared] { shared->open(); }).detach();
}

SoundDevice::~SoundDevice()
{
    // A thread still opening holds the lock: leave it, and it closes nothing
    // it has not opened; the process may end while it waits.
    std::unique_lock lock(m_shared->opening, std::try_to_lock);
    if (!lock.owns_lock())
        return;
    m_shared->abandoned = true;
    m_shared->close();
}

void SoundDevice::play(const SoundClip& clip)
{
    if (m_shared->state != State::Open)
        return;
    SDL_LockAudioDevice(m_shared->device);
    m_shared->mixer.start(clip.shared());
    SDL_UnlockAudioDevice(m_shared->device);
}

} // namespace platform
