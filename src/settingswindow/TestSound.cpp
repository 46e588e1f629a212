#include "settingswindow/TestSound.h"

#include "game/Assets.h"
#include "platform/Sound.h"
#include "platform/audio/SoundDevice.h"

namespace settingswindow {

TestSound::TestSound() = default;
TestSound::~TestSound() = default;

void TestSound::play(settings::Volume volume)
{
    if (!m_device)
        m_device = std::make_unique<platform::SoundDevice>("vantor-settings");
    const platform::SoundClip clip = platform::decodeWav(embeddedAsset("level-done.wav"), "level-done");
    std::vector<std::int16_t> samples(clip.samples().begin(), clip.samples().end());
    for (std::int16_t& sample : samples)
        sample = static_cast<std::int16_t>(sample * volume.gain());
    m_device->play(platform::SoundClip("test", std::move(samples)));
}

} // namespace settingswindow
