#pragma once

#include "platform/sdl/SdlSubsystem.h"
#include "platform/sound/device/AudioOutput.h"

#include <SDL.h>

#include <optional>

namespace platform {

// The output through SDL's audio drivers (ALSA, PulseAudio, PipeWire, ...).
// SDL asks for a period of samples every 23 ms. Its opening cannot be
// stopped once under way. A device that stops (unplugged, or its server gone)
// goes on asking for samples into nothing: it is told as lost.
class SdlOutput final : public AudioOutput {
public:
    // The frames SDL asks for at a time, 23 ms. On ALSA the device holds two
    // such periods, about what the sound server's stream holds (PulseOutput);
    // SDL's own PulseAudio driver holds just one. Through that driver, with
    // busy loops and other builds on both of two cores, 256 and 512 frames
    // ran dry several times a second, 1024 from once every two seconds to
    // three times a second, and 2048 about as often as the server's stream.
    // 1024 stays, since 2048 would double the latency on ALSA, which has no
    // sound card here to measure.
    static constexpr Uint16 ChosenPeriod = 1024;

    // `program` names the output to a sound server.
    explicit SdlOutput(const std::string& program, Uint16 periodFrames = ChosenPeriod);
    // Destroyed on the thread that used it.
    ~SdlOutput() override;
    SdlOutput(const SdlOutput&) = delete;
    SdlOutput& operator=(const SdlOutput&) = delete;

    bool open(Fill fill, Lost lost, std::stop_token stop) override;
    void lock() override;
    void unlock() override;
    void stop() override;
    void close() override;
    const std::string& error() const override { return m_error; }

private:
    static void callback(void* self, Uint8* stream, int length);

    std::string m_program;
    Uint16 m_periodFrames;
    // Started at the first open.
    std::optional<SdlSubsystem> m_audio;
    SDL_AudioDeviceID m_device = 0;
    Fill m_fill;
    Lost m_lost;
    // The output thread's alone while the device is open.
    bool m_lostTold = false;
    std::string m_error;
};

} // namespace platform
