/*
 * Keeps the latest of each music command until applyTo() passes them on and starts empty again.
 */
#include "platform/sound/MusicOrders.h"

#include "platform/sound/Mixer.h"

namespace platform {

std::unique_ptr<MusicSource> MusicOrders::play(std::unique_ptr<MusicSource> music)
{
    m_replace = true;
    m_fade.reset();
    m_music.swap(music);
    return music;
}

void MusicOrders::applyTo(Mixer& mixer)
{
    if (m_volume)
        mixer.setMusicVolume(*m_volume);
    if (m_paused)
        mixer.pauseMusic(*m_paused);
    if (m_replace)
        mixer.playMusic(std::move(m_music));
    // After playMusic(), which clears any fade: this one is meant for the new piece.
    if (m_fade)
        mixer.fadeOutMusic(*m_fade);
    *this = MusicOrders();
}

} // namespace platform
