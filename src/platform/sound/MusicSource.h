#pragma once

#include <span>

namespace platform {

// Music the mixer plays under the sound effects: an endless stream of stereo
// frames in -1..1 at SoundClip::SampleRate. The mixer asks for it on the
// sound device's thread, a period at a time.
class MusicSource {
public:
    virtual ~MusicSource() = default;

    // Fills all of both sides, which are as long as each other; a piece that
    // reaches its end goes on from its loop.
    virtual void render(std::span<float> left, std::span<float> right) = 0;
};

} // namespace platform
