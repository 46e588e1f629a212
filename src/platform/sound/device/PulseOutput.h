#pragma once

#include "platform/sound/device/AudioOutput.h"

#include <pulse/pulseaudio.h>

#include <atomic>
#include <cstdint>

namespace platform {

// The output through a sound server's PulseAudio protocol, which PulseAudio
// and PipeWire both serve. The server asks for samples only when its buffer
// has room for a good share of it, and they are mixed at that moment: few
// wake-ups, and a clip asked for just before is in them. A server that takes
// the connection but does not answer is given up after OpenTimeoutMs.
class PulseOutput final : public AudioOutput {
public:
    static constexpr int OpenTimeoutMs = 2000;

    // What the stream asks of the server, in frames: the whole latency (the
    // server keeps part of it on its device) and the share it asks for at a
    // time.
    struct Buffering {
        std::uint32_t latencyFrames;
        std::uint32_t requestFrames;
    };
    static const Buffering Chosen;

    // `program` names the output to the server.
    explicit PulseOutput(std::string program, Buffering buffering = Chosen);
    ~PulseOutput() override;
    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

    bool open(Fill fill, Lost lost, std::stop_token stop) override;
    void lock() override;
    void unlock() override;
    void stop() override;
    void close() override;
    const std::string& error() const override { return m_error; }
    // The last open found a server that did not answer in time: another
    // output through the same server would wait for it as well.
    bool unanswered() const { return m_halt == Halt::TimedOut; }
    // How often the server ran out of samples to play, over every open;
    // readable from any thread.
    long underruns() const { return m_underruns.load(std::memory_order_relaxed); }

private:
    // Why an open stopped waiting before the server said ready or failed.
    enum class Halt { None, TimedOut, Stopped };

    static void contextChanged(pa_context* context, void* self);
    static void streamChanged(pa_stream* stream, void* self);
    static void writable(pa_stream* stream, std::size_t bytes, void* self);
    static void underflowed(pa_stream* stream, void* self);
    static void timedOut(pa_mainloop_api* api, pa_time_event* event, const struct timeval* time, void* self);

    bool connect();
    bool startStream();
    template <typename State, typename Good>
    bool waitUntil(State state, decltype(state()) ready, Good good);
    bool fail(const char* what);
    void halt(Halt why);
    void tellLost();

    std::string m_program;
    Buffering m_buffering;
    std::atomic<long> m_underruns = 0;
    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    pa_time_event* m_deadline = nullptr;
    Fill m_fill;
    Lost m_lost;
    // Guarded by the main loop's lock. Playing: `fill` is asked for the
    // samples. Open: a failure from now on is a lost output.
    bool m_playing = false;
    bool m_open = false;
    bool m_lostTold = false;
    Halt m_halt = Halt::None;
    std::string m_error;
};

} // namespace platform
