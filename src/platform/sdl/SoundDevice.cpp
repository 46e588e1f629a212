#include "platform/sdl/SoundDevice.h"

#include "platform/Mixer.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// Starting: the first open is under way. Closed: open before, shut while
// nothing plays; the next clip opens it again. Failed: silent for good.
enum class State { Starting, Opening, Open, Closing, Closed, Failed };

// ALSA writes its own lines to standard error when it finds no device; the
// program's one line says all that matters.
void quietAlsa(const char*, int, const char*, int, const char*, ...) { }

// About 23 ms a period. A sound is heard well within a frame of its event
// (25 ms at the median through a sound server, 42 ms at most), and the
// device wakes half as often as it would with half the period.
constexpr Uint16 PeriodSamples = 1024;

// An open device costs a wake-up every period even while it plays silence,
// so it is closed after this long without a sound. Opening it again takes a
// few milliseconds, on the device's own thread.
constexpr std::size_t IdleSamples = 2 * SoundClip::SampleRate;

// A clip that waited longer than this for the device (a slow open, or one
// that had to wait for a close to finish) is dropped rather than heard late.
constexpr auto StaleAfter = std::chrono::milliseconds(200);

// After a failed open the device is tried again no sooner than this.
constexpr auto RetryAfter = std::chrono::seconds(5);

// Sounds still playing at the end get this long to finish.
constexpr auto DrainLimit = std::chrono::milliseconds(250);

} // namespace

// The state shared by the program's thread (play), the device thread (open
// and close) and SDL's audio thread (the callback). `lock` guards the fields
// above `mixer` and is only ever held for a few instructions, so play() never
// waits on the sound system.
struct SoundDevice::Shared {
    std::string program;

    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable finished;
    State state = State::Starting;
    // Clips started since the last callback, oldest first, with the time they
    // were asked for; no more than a mixer has voices, since older ones would
    // lose their voice at once.
    struct Request {
        Mixer::Samples samples;
        Clock::time_point asked;
    };
    std::vector<Request> pending;
    bool idle = false;
    bool quit = false;
    bool done = false;
    Clock::time_point retryAt {};

    // The callback's alone while the device is open, the device thread's while not.
    Mixer mixer;
    std::vector<Request> starting;

    // The device thread's alone.
    SDL_AudioDeviceID device = 0;
    bool failureTold = false;

    Shared()
    {
        pending.reserve(Mixer::MaxVoices);
        starting.reserve(Mixer::MaxVoices);
    }

    void play(Mixer::Samples samples)
    {
        bool openNeeded = false;
        {
            std::lock_guard guard(lock);
            if (quit || state == State::Failed || (state == State::Closed && Clock::now() < retryAt))
                return;
            if (pending.size() == Mixer::MaxVoices)
                pending.erase(pending.begin());
            pending.push_back({ std::move(samples), Clock::now() });
            openNeeded = state == State::Closed;
        }
        if (openNeeded)
            wake.notify_one();
    }

    static void callback(void* userData, Uint8* stream, int length)
    {
        static_cast<Shared*>(userData)->fill({ reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / 2 });
    }

    void fill(std::span<std::int16_t> out)
    {
        {
            std::lock_guard guard(lock);
            starting.swap(pending);
        }
        if (!starting.empty()) {
            const auto now = Clock::now();
            for (Request& request : starting)
                if (now - request.asked < StaleAfter)
                    mixer.start(std::move(request.samples));
            starting.clear();
        }
        mixer.mix(out);
        if (mixer.silentFor() < IdleSamples)
            return;
        bool told = false;
        {
            std::lock_guard guard(lock);
            if (pending.empty() && !idle) {
                idle = true;
                told = true;
            }
        }
        if (told)
            wake.notify_one();
    }

    void tell(const char* what)
    {
        if (!failureTold)
            std::fprintf(stderr, "%s: no sound: %s: %s\n", program.c_str(), what, SDL_GetError());
        failureTold = true;
    }

    bool openDevice()
    {
        SDL_AudioSpec wanted {};
        wanted.freq = SoundClip::SampleRate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 1;
        wanted.samples = PeriodSamples;
        wanted.callback = &Shared::callback;
        wanted.userdata = this;
        // SDL converts to whatever the device takes. The device opens paused.
        device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (device == 0)
            tell("cannot open the audio device");
        return device != 0;
    }

    // Opens the device and lets it play what was asked for meanwhile.
    void open(std::unique_lock<std::mutex>& guard)
    {
        const State before = state;
        state = State::Opening;
        guard.unlock();
        const bool opened = openDevice();
        guard.lock();
        if (!opened) {
            pending.clear();
            // A device that never opened is not tried again: most likely there is none.
            state = before == State::Starting ? State::Failed : State::Closed;
            retryAt = Clock::now() + RetryAfter;
            return;
        }
        idle = false;
        state = State::Open;
        guard.unlock();
        SDL_PauseAudioDevice(device, 0);
        guard.lock();
    }

    // Closes the device if it is still silent with nothing asked for. A clip
    // that came after the callback said it was idle keeps it open; once
    // paused, the callback takes no more clips, so none is cut off by the close.
    void closeIfIdle(std::unique_lock<std::mutex>& guard)
    {
        guard.unlock();
        SDL_LockAudioDevice(device);
        guard.lock();
        const bool stillIdle = pending.empty() && mixer.silentFor() >= IdleSamples;
        idle = false;
        if (stillIdle) {
            state = State::Closing;
            SDL_PauseAudioDevice(device, 1);
        }
        guard.unlock();
        SDL_UnlockAudioDevice(device);
        guard.lock();
        if (stillIdle)
            close(guard);
    }

    void close(std::unique_lock<std::mutex>& guard)
    {
        guard.unlock();
        SDL_CloseAudioDevice(device);
        device = 0;
        guard.lock();
        state = State::Closed;
        idle = false;
    }

    void drain()
    {
        const auto deadline = Clock::now() + DrainLimit;
        while (Clock::now() < deadline) {
            SDL_LockAudioDevice(device);
            const bool quiet = mixer.voicesPlaying() == 0;
            SDL_UnlockAudioDevice(device);
            if (quiet)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // The device thread: every call into the sound system is made here.
    void run()
    {
        snd_lib_error_set_handler(&quietAlsa);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, program.c_str());
        std::unique_lock guard(lock);
        if (quit) {
            finish(guard);
            return;
        }
        guard.unlock();
        const bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        guard.lock();
        if (!initialised) {
            tell("no audio driver");
            state = State::Failed;
            finish(guard);
            return;
        }
        // Opened at once, so a missing device is told at the start.
        open(guard);
        while (state != State::Failed) {
            wake.wait(guard, [this] {
                return quit || (state == State::Open && idle) || (state == State::Closed && !pending.empty());
            });
            if (quit)
                break;
            if (state == State::Open)
                closeIfIdle(guard);
            else
                open(guard);
        }
        if (state == State::Open) {
            guard.unlock();
            drain();
            guard.lock();
            close(guard);
        }
        guard.unlock();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        guard.lock();
        finish(guard);
    }

    void finish(std::unique_lock<std::mutex>&)
    {
        state = State::Failed;
        done = true;
        finished.notify_all();
    }
};

SoundDevice::SoundDevice(std::string program)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->program = std::move(program);
    // The thread owns a share of the state, so it may outlive this object
    // when the sound system never answers.
    std::thread([shared = m_shared] { shared->run(); }).detach();
}

SoundDevice::~SoundDevice()
{
    std::unique_lock guard(m_shared->lock);
    m_shared->quit = true;
    // A sound system that is still being asked to open may never answer: the
    // program does not wait for it.
    if (m_shared->state == State::Starting || m_shared->state == State::Opening)
        return;
    guard.unlock();
    m_shared->wake.notify_one();
    guard.lock();
    m_shared->finished.wait_for(guard, DrainLimit + std::chrono::milliseconds(250), [this] { return m_shared->done; });
}

void SoundDevice::play(const SoundClip& clip) { m_shared->play(clip.shared()); }

} // namespace platform
