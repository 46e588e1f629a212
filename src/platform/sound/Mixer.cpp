#include "platform/sound/Mixer.h"

#include "platform/sound/Sound.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Per sample, the gain moves this share of its distance back to 1: about 50 ms.
constexpr float Release = 1.0f / (0.05f * SoundClip::SampleRate);

} // namespace

void Mixer::start(Samples samples)
{
    if (!samples || samples->empty())
        return;
    auto voice = std::find_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return !v.samples; });
    if (voice == m_voices.end())
        voice = std::min_element(m_voices.begin(), m_voices.end(),
            [](const Voice& a, const Voice& b) { return a.startOrder < b.startOrder; });
    *voice = Voice { std::move(samples), 0, ++m_started };
    m_silent = 0;
}

void Mixer::playMusic(std::unique_ptr<MusicSource> music)
{
    m_music = std::move(music);
    m_fadeFrom = 1.0f;
    m_fadeLength = 0;
    m_fadeLeft = 0;
    if (m_music)
        m_silent = 0;
}

void Mixer::fadeOutMusic(std::size_t samples)
{
    if (!m_music)
        return;
    if (samples == 0) {
        playMusic(nullptr);
        return;
    }
    // A fade begun during a fade goes on from where the first one got to.
    if (m_fadeLength > 0)
        m_fadeFrom = m_fadeFrom * static_cast<float>(m_fadeLeft) / static_cast<float>(m_fadeLength);
    m_fadeLength = samples;
    m_fadeLeft = samples;
}

// The music's gain for this sample, in 16-bit steps; moves its fade on and
// drops the music once the fade is done.
float Mixer::nextMusicGain()
{
    float gain = 32767.0f * static_cast<float>(m_musicVolume.percent()) / Volume::Full;
    if (m_fadeLength > 0) {
        gain *= m_fadeFrom * static_cast<float>(m_fadeLeft) / static_cast<float>(m_fadeLength);
        if (--m_fadeLeft == 0)
            playMusic(nullptr);
    }
    return gain;
}

void Mixer::mix(std::span<std::int16_t> out)
{
    const bool withMusic = musicPlaying();
    if (withMusic) {
        m_musicBlock.resize(out.size());
        m_music->render(m_musicBlock);
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        std::int32_t sum = 0;
        bool playing = false;
        for (Voice& voice : m_voices) {
            if (!voice.samples)
                continue;
            playing = true;
            sum += (*voice.samples)[voice.position];
            if (++voice.position == voice.samples->size())
                voice.samples.reset();
        }
        if (withMusic && m_music) {
            playing = true;
            sum += static_cast<std::int32_t>(std::lround(std::clamp(m_musicBlock[i], -1.0f, 1.0f) * nextMusicGain()));
        }
        m_silent = playing ? 0 : m_silent + 1;
        const float level = std::abs(static_cast<float>(sum));
        if (level * m_gain > Ceiling)
            m_gain = Ceiling / level;
        const float limited = std::clamp(static_cast<float>(sum) * m_gain, float { -Ceiling }, float { Ceiling });
        out[i] = static_cast<std::int16_t>(std::lround(limited) * m_volume.percent() / Volume::Full);
        m_gain += (1.0f - m_gain) * Release;
    }
}

int Mixer::voicesPlaying() const
{
    return static_cast<int>(std::count_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return v.samples != nullptr; }));
}

std::vector<const std::vector<std::int16_t>*> Mixer::voices() const
{
    std::vector<const Voice*> busy;
    for (const Voice& voice : m_voices)
        if (voice.samples)
            busy.push_back(&voice);
    std::sort(busy.begin(), busy.end(), [](const Voice* a, const Voice* b) { return a->startOrder < b->startOrder; });
    std::vector<const std::vector<std::int16_t>*> result;
    for (const Voice* voice : busy)
        result.push_back(voice->samples.get());
    return result;
}

} // namespace platform
