#pragma once

#include "platform/Sound.h"

#include <memory>
#include <string>

namespace platform {

// The computer's sound output, fed by a Mixer from SDL's audio callback.
// The device is opened on a thread of its own, so a slow, missing or busy
// device never holds up the program: until it is open, and for good if it
// cannot be opened, clips are silently dropped. A failure is told in one line
// on standard error, starting with `program`.
class SoundDevice {
public:
    explicit SoundDevice(std::string program);
    // Lets the sounds still playing finish (a fraction of a second at most).
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    void play(const SoundClip& clip);

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

} // namespace platform
