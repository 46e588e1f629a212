#pragma once

#include "platform/sound/MusicSource.h"
#include "platform/sound/Volume.h"

#include <cstddef>
#include <memory>
#include <optional>

namespace platform {

class Mixer;

// The music commands given between two of the mixer's periods, kept in a
// form that gives the mixer, applied at once, what it would have had from
// each command in turn: a new piece drops a fade asked for before it, the
// latest pause and volume count.
class MusicOrders {
public:
    // Hands back a piece this one replaces before it reached the mixer, to be
    // freed where it costs no one.
    [[nodiscard]] std::unique_ptr<MusicSource> play(std::unique_ptr<MusicSource> music);
    void pause(bool paused) { m_paused = paused; }
    void fadeOut(std::size_t frames) { m_fade = frames; }
    void setVolume(Volume volume) { m_volume = volume; }

    bool empty() const { return !m_replace && !m_fade && !m_paused && !m_volume; }
    // Gives the commands to `mixer` and forgets them.
    void applyTo(Mixer& mixer);

private:
    bool m_replace = false;
    std::unique_ptr<MusicSource> m_music;
    std::optional<std::size_t> m_fade;
    std::optional<bool> m_paused;
    std::optional<Volume> m_volume;
};

} // namespace platform
