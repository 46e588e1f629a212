#include "platform/sound/device/SdlOutput.h"

#include "platform/sound/Sound.h"

#include <alsa/asoundlib.h>

namespace platform {

namespace {

// ALSA writes its own lines to standard error when it finds no device; the
// program's one line says all that matters.
void quietAlsa(const char*, int, const char*, int, const char*, ...) { }

} // namespace

SdlOutput::SdlOutput(const std::string& program, Uint16 periodFrames)
    : m_program(program)
    , m_periodFrames(periodFrames)
{
    snd_lib_error_set_handler(&quietAlsa);
}

SdlOutput::~SdlOutput()
{
    close();
    m_audio.reset();
    // SDL frees its per-thread data (its error text) only for threads it started.
    SDL_TLSCleanup();
}

bool SdlOutput::open(Fill fill, Lost lost, std::stop_token)
{
    if (!m_audio) {
        // SDL would otherwise take over SIGINT and SIGTERM from the program.
        m_audio.emplace(SDL_INIT_AUDIO,
            std::initializer_list<SdlSubsystem::Hint> {
                { SDL_HINT_NO_SIGNAL_HANDLERS, "1" }, { SDL_HINT_AUDIO_DEVICE_APP_NAME, m_program } });
        if (!m_audio->started()) {
            m_error = "no audio driver: " + m_audio->error();
            m_audio.reset();
            return false;
        }
    }
    m_fill = std::move(fill);
    m_lost = std::move(lost);
    m_lostTold = false;
    SDL_AudioSpec wanted {};
    wanted.freq = SoundClip::SampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = ChannelCount;
    wanted.samples = m_periodFrames;
    wanted.callback = &SdlOutput::callback;
    wanted.userdata = this;
    // SDL converts to whatever the device takes. The device opens paused.
    {
        // The driver reads SDL's hints.
        SdlSubsystem::Use sdl;
        m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    }
    if (m_device == 0) {
        m_error = std::string("cannot open the audio device: ") + SDL_GetError();
        return false;
    }
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void SdlOutput::callback(void* self, Uint8* stream, int length)
{
    auto* output = static_cast<SdlOutput*>(self);
    // SDL asks for whole periods, so whole frames.
    output->m_fill({ reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / sizeof(std::int16_t) });
    if (!output->m_lostTold && SDL_GetAudioDeviceStatus(output->m_device) == SDL_AUDIO_STOPPED) {
        output->m_lostTold = true;
        output->m_lost();
    }
}

void SdlOutput::lock() { SDL_LockAudioDevice(m_device); }

void SdlOutput::unlock() { SDL_UnlockAudioDevice(m_device); }

void SdlOutput::stop() { SDL_PauseAudioDevice(m_device, 1); }

void SdlOutput::close()
{
    if (m_device != 0)
        SDL_CloseAudioDevice(m_device);
    m_device = 0;
}

} // namespace platform
