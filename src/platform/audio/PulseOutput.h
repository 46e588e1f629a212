#pragma once

#include "platform/audio/AudioOutput.h"

#include <pulse/pulseaudio.h>

namespace platform {

// The output through a sound server's PulseAudio protocol, which PulseAudio
// and PipeWire both serve. The server asks for samples only when its buffer
// has room for a good share of it, and they are mixed at that moment: few
// wake-ups, and a clip asked for just before is in them.
class PulseOutput final : public AudioOutput {
public:
    // `program` names the output to the server.
    explicit PulseOutput(std::string program);
    ~PulseOutput() override;
    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

    bool open(Fill fill, Lost lost) override;
    void lock() override;
    void unlock() override;
    void stop() override;
    void close() override;
    const std::string& error() const override { return m_error; }

private:
    static void contextChanged(pa_context* context, void* self);
    static void streamChanged(pa_stream* stream, void* self);
    static void writable(pa_stream* stream, std::size_t bytes, void* self);

    bool connect();
    bool startStream();
    bool fail(const char* what);
    void tellLost();

    std::string m_program;
    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    Fill m_fill;
    Lost m_lost;
    // Guarded by the main loop's lock. Playing: `fill` is asked for the
    // samples. Open: a failure from now on is a lost output.
    bool m_playing = false;
    bool m_open = false;
    bool m_lostTold = false;
    std::string m_error;
};

} // namespace platform
