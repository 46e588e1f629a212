#include "platform/sound/device/PulseOutput.h"

#include "platform/sound/Sound.h"

#include <pulse/rtclock.h>

#include <cstring>

namespace platform {

namespace {

const pa_sample_spec Format { PA_SAMPLE_S16NE, SoundClip::SampleRate, AudioOutput::ChannelCount };
constexpr std::size_t FrameBytes = AudioOutput::ChannelCount * sizeof(std::int16_t);

} // namespace

// The latency asked for is the whole of it: the server keeps
// (latency - 2 requests) / 2 on its device, 17 ms here, and the rest waits in
// the stream's buffer; the server reports about 42 ms of the two while a
// clip plays (57 ms with 3072 and 512). Measured with music and fire held on
// a null sink, with a busy loop on each of two cores that other builds loaded
// as well, the server ran dry once or twice a second at 30 ms, every other
// second at 40 ms, and from 50 ms on between twice a minute and once a second
// as the other loads came and went, much as at 70 ms; not at all at 100 ms.
// 8 ms requests keep the game's wake-ups few.
const PulseOutput::Buffering PulseOutput::Chosen { 2205, 368 };

PulseOutput::PulseOutput(std::string program, Buffering buffering)
    : m_program(std::move(program))
    , m_buffering(buffering)
{
}

PulseOutput::~PulseOutput() { close(); }

// Called locked: sets error() and gives up the open.
bool PulseOutput::fail(const char* what)
{
    switch (m_halt) {
    case Halt::TimedOut:
        m_error = "the sound server did not answer";
        break;
    case Halt::Stopped:
        m_error = "stopped while the sound server was asked";
        break;
    case Halt::None:
        m_error = what;
        if (m_context) {
            m_error += ": ";
            m_error += pa_strerror(pa_context_errno(m_context));
        }
        break;
    }
    return false;
}

bool PulseOutput::open(Fill fill, Lost lost, std::stop_token stop)
{
    m_fill = std::move(fill);
    m_lost = std::move(lost);
    m_lostTold = false;
    m_halt = Halt::None;
    m_loop = pa_threaded_mainloop_new();
    if (!m_loop || pa_threaded_mainloop_start(m_loop) < 0) {
        m_error = "no sound server";
        close();
        return false;
    }
    bool ready = false;
    {
        // A stop ends the wait for the server at once. The callback takes the
        // main loop's lock: it is unregistered with the lock given back, and
        // before close() frees the loop.
        std::stop_callback stopped(stop, [this] { halt(Halt::Stopped); });
        pa_threaded_mainloop_lock(m_loop);
        ready = connect() && startStream();
        m_open = ready;
        if (m_deadline) {
            pa_threaded_mainloop_get_api(m_loop)->time_free(m_deadline);
            m_deadline = nullptr;
        }
        pa_threaded_mainloop_unlock(m_loop);
    }
    if (!ready)
        close();
    return ready;
}

// Called from another thread than the main loop's.
void PulseOutput::halt(Halt why)
{
    pa_threaded_mainloop_lock(m_loop);
    if (m_halt == Halt::None)
        m_halt = why;
    pa_threaded_mainloop_signal(m_loop, 0);
    pa_threaded_mainloop_unlock(m_loop);
}

// Called on the main loop's thread, which holds its lock.
void PulseOutput::timedOut(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self)
{
    auto* output = static_cast<PulseOutput*>(self);
    if (output->m_halt == Halt::None)
        output->m_halt = Halt::TimedOut;
    pa_threaded_mainloop_signal(output->m_loop, 0);
}

// Called locked: waits for the state callbacks' signals until the state is
// `ready` (true), no longer good, or the wait is halted (false).
template <typename State, typename Good>
bool PulseOutput::waitUntil(State state, decltype(state()) ready, Good good)
{
    for (;;) {
        const auto now = state();
        if (now == ready)
            return true;
        if (!good(now) || m_halt != Halt::None)
            return false;
        pa_threaded_mainloop_wait(m_loop);
    }
}

// Called locked; waits for the server's answer.
bool PulseOutput::connect()
{
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "game");
    m_context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(m_loop), m_program.c_str(), properties);
    pa_proplist_free(properties);
    if (!m_context)
        return fail("no sound server");
    pa_context_set_state_callback(m_context, &PulseOutput::contextChanged, this);
    // No server is started for us: without one, SDL's drivers are tried.
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return fail("no sound server");
    // The server answers in milliseconds; one that took the connection and
    // says nothing would hold the output's thread for good.
    m_deadline = pa_context_rttime_new(m_context, pa_rtclock_now() + OpenTimeoutMs * PA_USEC_PER_MSEC, &PulseOutput::timedOut, this);
    if (!waitUntil([this] { return pa_context_get_state(m_context); }, PA_CONTEXT_READY,
            [](pa_context_state_t state) { return PA_CONTEXT_IS_GOOD(state); }))
        return fail("no sound server");
    return true;
}

// Called locked; waits until the stream plays.
bool PulseOutput::startStream()
{
    m_stream = pa_stream_new(m_context, "Sound effects", &Format, nullptr);
    if (!m_stream)
        return fail("the sound server refused the output");
    pa_stream_set_state_callback(m_stream, &PulseOutput::streamChanged, this);
    pa_stream_set_write_callback(m_stream, &PulseOutput::writable, this);
    pa_stream_set_underflow_callback(m_stream, &PulseOutput::underflowed, this);
    pa_buffer_attr buffer {};
    buffer.maxlength = static_cast<std::uint32_t>(-1);
    buffer.tlength = m_buffering.latencyFrames * FrameBytes;
    buffer.prebuf = static_cast<std::uint32_t>(-1);
    buffer.minreq = m_buffering.requestFrames * FrameBytes;
    buffer.fragsize = static_cast<std::uint32_t>(-1);
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY);
    // The server asks for the whole buffer as the stream gets ready: what a
    // clip that opened the output is mixed into.
    m_playing = true;
    if (pa_stream_connect_playback(m_stream, nullptr, &buffer, flags, nullptr, nullptr) < 0
        || !waitUntil([this] { return pa_stream_get_state(m_stream); }, PA_STREAM_READY,
            [](pa_stream_state_t state) { return PA_STREAM_IS_GOOD(state); }))
        return fail("the sound server refused the output");
    return true;
}

void PulseOutput::contextChanged(pa_context* context, void* self)
{
    auto* output = static_cast<PulseOutput*>(self);
    if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context)))
        output->tellLost();
    pa_threaded_mainloop_signal(output->m_loop, 0);
}

void PulseOutput::streamChanged(pa_stream* stream, void* self)
{
    auto* output = static_cast<PulseOutput*>(self);
    if (!PA_STREAM_IS_GOOD(pa_stream_get_state(stream)))
        output->tellLost();
    pa_threaded_mainloop_signal(output->m_loop, 0);
}

// Once open, a failed context or stream means the server went away.
void PulseOutput::tellLost()
{
    m_playing = false;
    if (!m_open || m_lostTold)
        return;
    m_lostTold = true;
    m_lost();
}

// Mixed straight into the server's shared memory, as late as the server allows.
void PulseOutput::writable(pa_stream* stream, std::size_t bytes, void* self)
{
    auto* output = static_cast<PulseOutput*>(self);
    while (bytes >= FrameBytes) {
        void* data = nullptr;
        std::size_t size = bytes;
        if (pa_stream_begin_write(stream, &data, &size) < 0)
            return;
        // A begun write left open would hold the stream's buffer.
        if (size < FrameBytes) {
            pa_stream_cancel_write(stream);
            return;
        }
        size -= size % FrameBytes;
        if (output->m_playing)
            output->m_fill({ static_cast<std::int16_t*>(data), size / sizeof(std::int16_t) });
        else
            std::memset(data, 0, size);
        if (pa_stream_write(stream, data, size, nullptr, 0, PA_SEEK_RELATIVE) < 0) {
            pa_stream_cancel_write(stream);
            return;
        }
        bytes -= size;
    }
}

void PulseOutput::underflowed(pa_stream*, void* self)
{
    static_cast<PulseOutput*>(self)->m_underruns.fetch_add(1, std::memory_order_relaxed);
}

void PulseOutput::lock() { pa_threaded_mainloop_lock(m_loop); }

void PulseOutput::unlock() { pa_threaded_mainloop_unlock(m_loop); }

void PulseOutput::stop() { m_playing = false; }

void PulseOutput::close()
{
    if (!m_loop)
        return;
    pa_threaded_mainloop_lock(m_loop);
    m_playing = false;
    m_open = false;
    if (m_stream) {
        pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        pa_stream_set_write_callback(m_stream, nullptr, nullptr);
        pa_stream_set_underflow_callback(m_stream, nullptr, nullptr);
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
        m_stream = nullptr;
    }
    if (m_context) {
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
    }
    pa_threaded_mainloop_unlock(m_loop);
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
    m_loop = nullptr;
}

} // namespace platform
