#include "platform/sound/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

using platform::Mixer;
using platform::Volume;

namespace {

// A tone at a given level that never ends, counting what it was asked for.
class Tone : public platform::MusicSource {
public:
    explicit Tone(float level, std::size_t* rendered = nullptr) : m_level(level), m_rendered(rendered) { }

    void render(std::span<float> out) override
    {
        for (float& sample : out)
            sample = m_level * static_cast<float>(std::sin(2 * std::numbers::pi * 440.0 * m_phase++ / 44100.0));
        if (m_rendered)
            *m_rendered += out.size();
    }

private:
    float m_level;
    std::size_t* m_rendered;
    std::size_t m_phase = 0;
};

Mixer::Samples clip(std::size_t length, std::int16_t value)
{
    return std::make_shared<const std::vector<std::int16_t>>(length, value);
}

std::vector<std::int16_t> mixed(Mixer& mixer, std::size_t length)
{
    std::vector<std::int16_t> out(length);
    mixer.mix(out);
    return out;
}

int peakOf(std::span<const std::int16_t> samples)
{
    int peak = 0;
    for (std::int16_t s : samples)
        peak = std::max(peak, std::abs(int { s }));
    return peak;
}

// Effects loud enough for the limiter, and a laser-like burst after them.
std::vector<std::int16_t> effects(Mixer& mixer)
{
    mixer.start(clip(3000, 20000));
    mixer.start(clip(2000, 15000));
    std::vector<std::int16_t> out = mixed(mixer, 4000);
    mixer.start(clip(500, -6000));
    const std::vector<std::int16_t> late = mixed(mixer, 1000);
    out.insert(out.end(), late.begin(), late.end());
    return out;
}

TEST(MixerMusicTest, MusicAtVolumeZeroLeavesTheEffectsAsTheyWere)
{
    Mixer plain;
    const std::vector<std::int16_t> alone = effects(plain);

    Mixer withMusic;
    withMusic.playMusic(std::make_unique<Tone>(0.9f));
    withMusic.setMusicVolume(Volume(0));
    EXPECT_EQ(effects(withMusic), alone);
}

TEST(MixerMusicTest, MusicAndEffectsTogetherStayUnderTheCeiling)
{
    Mixer mixer;
    mixer.playMusic(std::make_unique<Tone>(1.0f));
    const std::vector<std::int16_t> out = effects(mixer);
    EXPECT_LE(peakOf(out), Mixer::Ceiling);
    EXPECT_GE(peakOf(out), Mixer::Ceiling - 1);
}

TEST(MixerMusicTest, MusicVolumeScalesTheMusicAlone)
{
    for (int percent : { 100, 50, 10 }) {
        SCOPED_TRACE(percent);
        Mixer mixer;
        mixer.playMusic(std::make_unique<Tone>(0.5f));
        mixer.setMusicVolume(Volume(percent));
        const int expected = static_cast<int>(std::lround(0.5 * 32767 * percent / 100));
        EXPECT_NEAR(peakOf(mixed(mixer, 4410)), expected, 2);
    }
}

TEST(MixerMusicTest, AFadeTakesTheMusicToSilenceAndLetsItGo)
{
    Mixer mixer;
    mixer.playMusic(std::make_unique<Tone>(0.5f));
    mixed(mixer, 1000);
    mixer.fadeOutMusic(44100);
    const std::vector<std::int16_t> fading = mixed(mixer, 44100);
    EXPECT_GT(peakOf(std::span(fading).first(4410)), 15000) << "a fade starts where the music was";
    EXPECT_LT(peakOf(std::span(fading).last(4410)), 1700) << "and ends near nothing";
    EXPECT_FALSE(mixer.musicPlaying());
    EXPECT_EQ(peakOf(mixed(mixer, 100)), 0);
    EXPECT_EQ(mixer.silentFor(), 100u) << "the device may close after the music's fade";
}

TEST(MixerMusicTest, PausedMusicKeepsItsPlaceAndAddsNothing)
{
    std::size_t rendered = 0;
    Mixer mixer;
    mixer.playMusic(std::make_unique<Tone>(0.5f, &rendered));
    mixed(mixer, 500);
    EXPECT_EQ(mixer.silentFor(), 0u) << "music keeps the device open";
    mixer.pauseMusic(true);
    EXPECT_EQ(peakOf(mixed(mixer, 500)), 0);
    EXPECT_EQ(rendered, 500u);
    mixer.pauseMusic(false);
    EXPECT_GT(peakOf(mixed(mixer, 500)), 15000);
    EXPECT_EQ(rendered, 1000u);
}

TEST(MixerMusicTest, MuteSilencesTheMusicToo)
{
    Mixer mixer;
    mixer.setVolume(Volume(0));
    mixer.playMusic(std::make_unique<Tone>(0.9f));
    mixer.start(clip(100, 10000));
    EXPECT_EQ(peakOf(mixed(mixer, 1000)), 0);
}

} // namespace
