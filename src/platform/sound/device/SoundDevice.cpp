#include "platform/sound/device/SoundDevice.h"

#include "platform/sound/Mixer.h"
#include "platform/sound/MusicOrders.h"
#include "platform/sound/device/PulseOutput.h"
#include "platform/sound/device/SdlOutput.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// Starting: the first open is under way. Closed: open before, shut while
// nothing plays; the next clip, or music, opens it again. Failed: silent for good.
enum class State { Starting, Opening, Open, Closing, Closed, Failed };

// An open device costs a wake-up every period even while it plays silence,
// so it is closed after this long without a sound. Opening it again takes a
// few milliseconds, on the device's own thread.
constexpr std::size_t IdleFrames = 2 * SoundClip::SampleRate;

// A clip that waited longer than this for the device (a slow open, or one
// that had to wait for a close to finish) is dropped rather than heard late.
constexpr auto StaleAfter = std::chrono::milliseconds(200);

// After a failed open the device is tried again no sooner than this.
constexpr auto RetryAfter = std::chrono::seconds(5);

// Sounds still playing at the end get this long to finish.
constexpr auto DrainLimit = std::chrono::milliseconds(250);

// The end waits no longer than this for the device thread: longer only if an
// output's open cannot be stopped and its sound system never answers.
constexpr auto EndLimit = DrainLimit + std::chrono::milliseconds(250);

// The device thread waits as a batch thread: when play() wakes it, it does
// not take the core from the program's thread, which goes on with its frame.
// It works at the normal policy, which the output's threads inherit.
void waitInBackground()
{
    const sched_param none {};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &none);
}

void workNormally()
{
    const sched_param none {};
    pthread_setschedparam(pthread_self(), SCHED_OTHER, &none);
}

} // namespace

// The state shared by the program's thread (play), the device thread (open
// and close) and the output's thread (fill). `lock` guards the fields above
// `mixer` and is only ever held for a few instructions, so play() never
// waits on the sound system.
struct SoundDevice::Shared {
    std::string program;
    SoundDevice::OutputMaker makeOutput;

    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable finished;
    State state = State::Starting;
    // Clips started since the last fill, oldest first, with the time they
    // were asked for; no more than a mixer has voices, since older ones would
    // lose their voice at once.
    struct Request {
        Mixer::Samples samples;
        Clock::time_point asked;
    };
    std::vector<Request> pending;
    MusicOrders music;
    // Set by fill after a long silence, or when the output was lost: the
    // device thread is to close the output.
    bool idle = false;
    bool lost = false;
    bool quit = false;
    bool done = false;
    // Stopped at the end: ends an open still waiting for the sound system.
    std::stop_source stop;
    Clock::time_point retryAt {};

    // The output thread's alone while the output is open, the device thread's while not.
    Mixer mixer { Channels::Stereo };
    static_assert(AudioOutput::ChannelCount == static_cast<int>(Channels::Stereo));
    std::vector<Request> starting;
    MusicOrders musicStarting;

    // The device thread's alone.
    std::unique_ptr<AudioOutput> output;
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

    // Hands a music command to the mixer's next period, or to the device
    // thread while the output is closed, since music may open it.
    template <typename Order>
    void orderMusic(Order order)
    {
        std::unique_ptr<MusicSource> replaced;
        bool closed = false;
        {
            std::lock_guard guard(lock);
            if (quit || state == State::Failed)
                return;
            replaced = order(music);
            closed = state == State::Closed;
        }
        if (closed)
            wake.notify_one();
    }

    void fill(std::span<std::int16_t> out)
    {
        {
            std::lock_guard guard(lock);
            starting.swap(pending);
            musicStarting = std::move(music);
            music = MusicOrders();
        }
        musicStarting.applyTo(mixer);
        if (!starting.empty()) {
            const auto now = Clock::now();
            for (Request& request : starting)
                if (now - request.asked < StaleAfter)
                    mixer.start(std::move(request.samples));
            starting.clear();
        }
        mixer.mix(out);
        if (mixer.silentFor() < IdleFrames)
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

    void outputLost()
    {
        {
            std::lock_guard guard(lock);
            lost = true;
            idle = true;
        }
        wake.notify_one();
    }

    void tell(const std::string& what)
    {
        if (!failureTold)
            std::fprintf(stderr, "%s: no sound: %s\n", program.c_str(), what.c_str());
        failureTold = true;
    }

    bool openOutput()
    {
        auto fill = [this](std::span<std::int16_t> out) { this->fill(out); };
        auto lost = [this] { outputLost(); };
        if (!output && makeOutput)
            output = makeOutput();
        if (!output) {
            // A sound server's own protocol where one answers (PulseAudio, or
            // PipeWire's PulseAudio service), SDL's drivers otherwise or when
            // SDL_AUDIODRIVER names one.
            if (!std::getenv("SDL_AUDIODRIVER")) {
                auto pulse = std::make_unique<PulseOutput>(program);
                if (pulse->open(fill, lost, stop.get_token())) {
                    output = std::move(pulse);
                    return true;
                }
                // SDL's driver for a server that does not answer would wait
                // for it without end.
                if (pulse->unanswered() || stop.stop_requested())
                    return told(*pulse);
            }
            output = std::make_unique<SdlOutput>(program);
        }
        if (output->open(fill, lost, stop.get_token()))
            return true;
        return told(*output);
    }

    // Tells why `failed` did not open, unless the program is ending.
    bool told(const AudioOutput& failed)
    {
        if (!stop.stop_requested())
            tell(failed.error());
        return false;
    }

    // Opens the output and lets it play what was asked for meanwhile.
    void open(std::unique_lock<std::mutex>& guard)
    {
        const State before = state;
        state = State::Opening;
        idle = false;
        lost = false;
        guard.unlock();
        workNormally();
        const bool opened = openOutput();
        waitInBackground();
        guard.lock();
        if (!opened) {
            pending.clear();
            if (before == State::Starting)
                music = MusicOrders();
            // An output that never opened is not tried again: most likely there is none.
            state = before == State::Starting ? State::Failed : State::Closed;
            retryAt = Clock::now() + RetryAfter;
            return;
        }
        state = State::Open;
    }

    // Closes the output if it is still silent with nothing asked for, or if
    // it was lost. A clip that came after fill said it was idle keeps it
    // open; once stopped, the output takes no more clips, so none is cut off
    // by the close.
    void closeIfIdle(std::unique_lock<std::mutex>& guard)
    {
        guard.unlock();
        output->lock();
        guard.lock();
        const bool closing = lost || (pending.empty() && music.empty() && mixer.silentFor() >= IdleFrames);
        idle = false;
        if (closing) {
            state = State::Closing;
            output->stop();
        }
        guard.unlock();
        output->unlock();
        guard.lock();
        if (closing)
            close(guard);
    }

    void close(std::unique_lock<std::mutex>& guard)
    {
        guard.unlock();
        workNormally();
        output->close();
        waitInBackground();
        guard.lock();
        state = State::Closed;
        idle = false;
    }

    void drain()
    {
        const auto deadline = Clock::now() + DrainLimit;
        while (Clock::now() < deadline) {
            output->lock();
            bool quiet = mixer.voicesPlaying() == 0;
            {
                // A clip asked for just before the end has not reached the mixer yet.
                std::lock_guard guard(lock);
                quiet = quiet && pending.empty();
            }
            output->unlock();
            if (quiet)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Until the end, an idle or lost output to close, or something to open a
    // closed one for: a clip, music commands, or music that waits for the
    // next try after a failed open.
    void waitForWork(std::unique_lock<std::mutex>& guard)
    {
        const auto ready = [this] {
            return quit || (state == State::Open && idle)
                || (state == State::Closed && (!pending.empty() || !music.empty() || (mixer.musicPlaying() && Clock::now() >= retryAt)));
        };
        if (state == State::Closed && mixer.musicPlaying())
            wake.wait_until(guard, retryAt, ready);
        else
            wake.wait(guard, ready);
    }

    // While the output is closed the mixer is the device thread's: music
    // commands go to it here, to learn whether the music now plays.
    void takeMusicOrders(std::unique_lock<std::mutex>& guard)
    {
        if (music.empty())
            return;
        MusicOrders taken = std::move(music);
        music = MusicOrders();
        guard.unlock();
        taken.applyTo(mixer);
        guard.lock();
    }

    // The device thread: every call into the sound system is made here.
    void run()
    {
        std::unique_lock guard(lock);
        if (quit) {
            finish(guard);
            return;
        }
        // Opened at once, so a missing output is told at the start.
        open(guard);
        while (state != State::Failed) {
            waitForWork(guard);
            if (quit)
                break;
            if (state == State::Open) {
                closeIfIdle(guard);
                continue;
            }
            takeMusicOrders(guard);
            if (!pending.empty() || (mixer.musicPlaying() && Clock::now() >= retryAt))
                open(guard);
        }
        if (state == State::Open) {
            const bool wasLost = lost;
            guard.unlock();
            if (!wasLost)
                drain();
            guard.lock();
            close(guard);
        }
        guard.unlock();
        output.reset();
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

SoundDevice::SoundDevice(std::string program, Volume volume)
    : SoundDevice(std::move(program), nullptr, volume)
{
}

SoundDevice::SoundDevice(std::string program, OutputMaker makeOutput, Volume volume)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->program = std::move(program);
    m_shared->makeOutput = std::move(makeOutput);
    m_shared->mixer.setVolume(volume);
    // The thread owns a share of the state, so it may outlive this object
    // if an open that cannot be stopped never ends.
    m_thread = std::thread([shared = m_shared] { shared->run(); });
}

// The device thread and the sound system's own threads end before the
// program does: one still running in a library as the program exits may
// crash it.
SoundDevice::~SoundDevice()
{
    {
        std::lock_guard guard(m_shared->lock);
        m_shared->quit = true;
    }
    m_shared->stop.request_stop();
    m_shared->wake.notify_one();
    std::unique_lock guard(m_shared->lock);
    const bool ended = m_shared->finished.wait_for(guard, EndLimit, [this] { return m_shared->done; });
    guard.unlock();
    if (ended)
        m_thread.join();
    else
        m_thread.detach();
}

void SoundDevice::play(const SoundClip& clip) { m_shared->play(clip.shared()); }

void SoundDevice::playMusic(std::unique_ptr<MusicSource> music)
{
    m_shared->orderMusic([&music](MusicOrders& orders) { return orders.play(std::move(music)); });
}

void SoundDevice::pauseMusic(bool paused)
{
    m_shared->orderMusic([paused](MusicOrders& orders) {
        orders.pause(paused);
        return std::unique_ptr<MusicSource>();
    });
}

void SoundDevice::fadeOutMusic(std::chrono::milliseconds length)
{
    const auto frames = static_cast<std::size_t>(std::max<std::chrono::milliseconds::rep>(length.count(), 0)) * SoundClip::SampleRate / 1000;
    m_shared->orderMusic([frames](MusicOrders& orders) {
        orders.fadeOut(frames);
        return std::unique_ptr<MusicSource>();
    });
}

void SoundDevice::setMusicVolume(Volume volume)
{
    m_shared->orderMusic([volume](MusicOrders& orders) {
        orders.setVolume(volume);
        return std::unique_ptr<MusicSource>();
    });
}

} // namespace platform
