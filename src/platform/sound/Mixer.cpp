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

void Mixer::mix(std::span<std::int16_t> out)
{
    for (std::int16_t& sample : out) {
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
        m_silent = playing ? 0 : m_silent + 1;
        const float level = std::abs(static_cast<float>(sum));
        if (level * m_gain > Ceiling)
            m_gain = Ceiling / level;
        const float limited = std::clamp(static_cast<float>(sum) * m_gain, float { -Ceiling }, float { Ceiling });
        sample = static_cast<std::int16_t>(std::lround(limited) * m_volume.percent() / Volume::Full);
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
