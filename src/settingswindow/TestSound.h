#pragma once

#include "platform/sound/Volume.h"

#include <memory>

namespace platform {
class SoundDevice;
}

namespace settingswindow {

// One of the game's own sounds, played at a volume through the game's sound
// output. The output is opened at the first play, off the window's thread.
class TestSound {
public:
    TestSound();
    ~TestSound();
    TestSound(const TestSound&) = delete;
    TestSound& operator=(const TestSound&) = delete;

    void play(platform::Volume volume);

private:
    std::unique_ptr<platform::SoundDevice> m_device;
    int m_volume = 0;
};

} // namespace settingswindow
