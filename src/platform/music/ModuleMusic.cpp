#include "platform/music/ModuleMusic.h"

#include "platform/component/Error.h"
#include "platform/sound/Sound.h"

#include <libopenmpt/libopenmpt.h>

#include <algorithm>

namespace platform {

ModuleMusic::ModuleMusic(std::span<const std::uint8_t> bytes, const std::string& name)
{
    int error = 0;
    const char* message = nullptr;
    // The library's own log would add lines of its own to standard error; the
    // caller reports the one Error.
    m_module = openmpt_module_create_from_memory2(bytes.data(), bytes.size(), openmpt_log_func_silent, nullptr,
                                                  openmpt_error_func_ignore, nullptr, &error, &message, nullptr);
    if (!m_module) {
        std::string reason = message && *message ? message : "not a module the music library plays";
        openmpt_free_string(message);
        throw Error(name + ": " + reason);
    }
    openmpt_free_string(message);
    openmpt_module_set_repeat_count(m_module, -1);
    // Cubic interpolation in place of the library's eight-point filter: a
    // third less of the processor, for a difference no one hears under the
    // effects of a shooter.
    openmpt_module_set_render_param(m_module, OPENMPT_MODULE_RENDER_INTERPOLATIONFILTER_LENGTH, 4);
}

ModuleMusic::~ModuleMusic() { openmpt_module_destroy(m_module); }

void ModuleMusic::render(std::span<float> left, std::span<float> right)
{
    const std::size_t frames = std::min(left.size(), right.size());
    std::size_t done = 0;
    while (done < frames) {
        const std::size_t got = openmpt_module_read_float_stereo(
            m_module, SoundClip::SampleRate, frames - done, left.data() + done, right.data() + done);
        if (got == 0)
            break;
        done += got;
    }
    std::fill(left.begin() + static_cast<std::ptrdiff_t>(done), left.end(), 0.0f);
    std::fill(right.begin() + static_cast<std::ptrdiff_t>(done), right.end(), 0.0f);
}

} // namespace platform
