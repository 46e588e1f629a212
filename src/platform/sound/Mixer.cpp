/*
 * Mixes playing clips and one piece of music into 16-bit output, a frame at a time. start(),
 * playMusic() and fadeOutMusic() only set state; mix() moves it on: it renders the music for the
 * whole period, then for each frame sums the voices, adds the faded music, limits the sum and
 * applies the volume. Voice positions, the fade and the limiter's gain carry over from one mix()
 * to the next.
 */
#include "platform/sound/Mixer.h"

#include "platform/sound/Sound.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Per sample, the gain moves this share of its distance back to 1: about 50 ms.
constexpr float Release = 1.0f / (0.05f * SoundClip::SampleRate);

// Rounds half away from zero as std::lround does, without its library call
// for every sample. Only for levels well inside 16 bits.
std::int32_t rounded(float level) { return static_cast<std::int32_t>(level < 0 ? level - 0.5f : level + 0.5f); }

} // namespace

void Mixer::start(Samples samples)
{
    // mix() reads a voice's sample before it tests for the end, so a voice must never hold an
    // empty clip.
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

void Mixer::fadeOutMusic(std::size_t frames)
{
    if (!m_music)
        return;
    if (frames == 0) {
        playMusic(nullptr);
        return;
    }
    // A fade begun during a fade goes on from where the first one got to.
    if (m_fadeLength > 0)
        m_fadeFrom = m_fadeFrom * static_cast<float>(m_fadeLeft) / static_cast<float>(m_fadeLength);
    // With 250 of 1000 frames left of a fade from 1, m_fadeFrom is now 0.25, and the new fade
    // starts there.
    m_fadeLength = frames;
    m_fadeLeft = frames;
}

// The music's gain for this frame, in 16-bit steps; moves its fade on and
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
    const auto width = static_cast<std::size_t>(m_channels);
    const std::size_t frames = out.size() / width;
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(frames * width), out.end(), std::int16_t { 0 });
    // Paused music is neither rendered nor faded, so a fade waits for the music to go on.
    const bool withMusic = musicPlaying();
    if (withMusic) {
        m_musicLeft.resize(frames);
        m_musicRight.resize(frames);
        m_music->render(std::span(m_musicLeft).first(frames), std::span(m_musicRight).first(frames));
    }
    // Counted down as voices end, so each frame's search stops once none is left.
    int voices = voicesPlaying();
    for (std::size_t frame = 0; frame < frames; ++frame) {
        std::int32_t centre = 0;
        bool playing = false;
        for (Voice& voice : m_voices) {
            if (voices == 0)
                break;
            if (!voice.samples)
                continue;
            playing = true;
            // Twelve full-scale voices reach about 393,000, far past 16 bits but well inside 32.
            centre += (*voice.samples)[voice.position];
            if (++voice.position == voice.samples->size()) {
                voice.samples.reset();
                --voices;
            }
        }
        std::array<std::int32_t, 2> sides { centre, centre };
        // A fade that ends within this period drops the music in nextMusicGain(), so the pointer
        // is tested again for each frame.
        if (withMusic && m_music) {
            playing = true;
            const float gain = nextMusicGain();
            const auto scaled = [gain](float sample) {
                return rounded(std::clamp(sample, -1.0f, 1.0f) * gain);
            };
            if (m_channels == Channels::Stereo) {
                sides[0] += scaled(m_musicLeft[frame]);
                sides[1] += scaled(m_musicRight[frame]);
            } else {
                sides[0] += scaled((m_musicLeft[frame] + m_musicRight[frame]) / 2);
            }
        }
        m_silent = playing ? 0 : m_silent + 1;
        // In mono the second side lacks the music and is not put out, so it must not steer the
        // gain.
        const float level = static_cast<float>(std::max(std::abs(sides[0]), width == 2 ? std::abs(sides[1]) : 0));
        // Two clips at 29000 sum to 58000: the gain falls to 0.5 in this same frame, then regains
        // 1/2205 of its distance to 1 after each frame.
        if (level * m_gain > Ceiling)
            m_gain = Ceiling / level;
        for (std::size_t side = 0; side < width; ++side) {
            const float limited = std::clamp(static_cast<float>(sides[side]) * m_gain, float { -Ceiling }, float { Ceiling });
            out[frame * width + side] = static_cast<std::int16_t>(rounded(limited) * m_volume.percent() / Volume::Full);
        }
        m_gain += (1.0f - m_gain) * Release;
    }
}

int Mixer::voicesPlaying() const
{
    return static_cast<int>(std::count_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return v.samples != nullptr; }));
}

// The pointers own nothing: a later start() or mix() may let go of the samples behind them.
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
