#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <stop_token>
#include <string>

namespace platform {

// A way out to the computer's sound: once open, it asks for 16-bit stereo
// frames (left, then right) at SoundClip::SampleRate on a thread of its own,
// as the sound plays. Not thread-safe itself: the sound device opens, stops and closes it
// from one thread.
class AudioOutput {
public:
    static constexpr int ChannelCount = 2;

    // Called on the output's thread; fills every sample of the span, which
    // holds whole frames.
    using Fill = std::function<void(std::span<std::int16_t>)>;
    // Called on the output's thread when the sound system dropped the
    // output (its server went away): it asks for no more samples and is
    // to be closed.
    using Lost = std::function<void()>;

    virtual ~AudioOutput() = default;

    // Opens the output and starts asking `fill` for samples. False if it
    // cannot be opened, with error() saying why. A stop asked for on `stop`
    // ends an open that is still waiting for the sound system, where the
    // output can end it.
    virtual bool open(Fill fill, Lost lost, std::stop_token stop) = 0;
    // While locked, `fill` is not called.
    virtual void lock() = 0;
    virtual void unlock() = 0;
    // Called locked: `fill` is not called again before the next open.
    virtual void stop() = 0;
    virtual void close() = 0;
    virtual const std::string& error() const = 0;
};

} // namespace platform
