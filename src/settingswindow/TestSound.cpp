#include "settingswindow/TestSound.h"

#include "game/Assets.h"
#include "platform/sound/Sound.h"
#include "platform/sound/device/SoundDevice.h"

namespace settingswindow {

TestSound::TestSound() = default;
TestSound::~TestSound() = default;

void TestSound::play(platform::Volume volume)
{
    // The device plays at the volume it was opened with, as the game's does.
    if (!m_device || m_volume != volume.percent()) {
        m_device.reset();
        m_device = std::make_unique<platform::SoundDevice>("vantor-settings", volume);
        m_volume = volume.percent();
    }
    m_device->play(platform::decodeWav(embeddedAsset("level-done.wav"), "level-done"));
}

} // namespace settingswindow
