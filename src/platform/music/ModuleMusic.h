#pragma once

#include "platform/sound/MusicSource.h"

#include <cstdint>
#include <span>
#include <string>

struct openmpt_module;

namespace platform {

// A tracker module played on and on through libopenmpt as the mixer's music:
// the piece goes on from its own loop point (its restart position) each time
// it reaches its end. Rendered in stereo, as the library mixes it.
class ModuleMusic : public MusicSource {
public:
    // Throws Error, with `name` in its text, when the bytes are no module the
    // library plays.
    ModuleMusic(std::span<const std::uint8_t> bytes, const std::string& name);
    ~ModuleMusic() override;
    ModuleMusic(const ModuleMusic&) = delete;
    ModuleMusic& operator=(const ModuleMusic&) = delete;

    void render(std::span<float> left, std::span<float> right) override;

private:
    openmpt_module* m_module;
};

} // namespace platform
