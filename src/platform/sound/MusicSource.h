#pragma once

#include <span>

namespace platform {

// Music the mixer plays under the sound effects: an endless stream of mono
// samples in -1..1 at SoundClip::SampleRate. The mixer asks for it on the
// sound device's thread, a period at a time.
class MusicSource {
public:
    virtual ~MusicSource() = default;

    // Fills all of `out`; a piece that reaches its end goes on from its loop.
    virtual void render(std::span<float> out) = 0;
};

} // namespace platform
