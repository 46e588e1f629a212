/*
 * Plays a sine wave as music through a Mixer, with or without sound effects, and judges the 16-bit
 * output by its peak, by one side of the stereo stream or sample for sample. The mixer owns the
 * source and pulls frames from it during mix(), so music and effects advance only as a test asks
 * for output. Mixers are made afresh for each run compared, because voices, fades and the limiter
 * carry state from one mix call to the next.
 */
#include "platform/sound/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

using platform::Channels;
using platform::Mixer;
using platform::Volume;

namespace {

// A tone at a given level that never ends, counting the frames it was asked
// for; on the right at a level of its own if given one.
class Tone : public platform::MusicSource {
public:
    explicit Tone(float level, std::size_t* rendered = nullptr) : Tone(level, level, rendered) { }
    Tone(float left, float right, std::size_t* rendered = nullptr)
        : m_left(left), m_right(right), m_rendered(rendered)
    {
    }

    void render(std::span<float> left, std::span<float> right) override
    {
        for (std::size_t i = 0; i < left.size(); ++i) {
            // The phase counts frames across calls, so the wave runs on unbroken from one mix to
            // the next. 4410 frames hold 440 * 4410 / 44100 = 44 whole cycles, enough for the peak
            // to come very near the level.
            const auto wave = static_cast<float>(std::sin(2 * std::numbers::pi * 440.0 * m_phase++ / 44100.0));
            left[i] = m_left * wave;
            right[i] = m_right * wave;
        }
        if (m_rendered)
            *m_rendered += left.size();
    }

private:
    float m_left;
    float m_right;
    std::size_t* m_rendered;
    std::size_t m_phase = 0;
};

Mixer::Samples clip(std::size_t length, std::int16_t value)
{
    return std::make_shared<const std::vector<std::int16_t>>(length, value);
}

// The length counts samples, not frames: a stereo caller passes twice the frames it wants, as left
// and right alternate.
std::vector<std::int16_t> mixed(Mixer& mixer, std::size_t length)
{
    std::vector<std::int16_t> out(length);
    mixer.mix(out);
    return out;
}

int peakOf(std::span<const std::int16_t> samples)
{
    int peak = 0;
    // Widening to int first lets -32768 count as 32768, which 16 bits cannot hold.
    for (std::int16_t s : samples)
        peak = std::max(peak, std::abs(int { s }));
    return peak;
}

// Effects loud enough for the limiter, and a laser-like burst after them.
std::vector<std::int16_t> effects(Mixer& mixer)
{
    const auto width = static_cast<std::size_t>(mixer.channels());
    // For the first 2000 frames the clips add up to 35000, past the 16-bit range, then 20000
    // sounds alone up to frame 3000. The burst starts after 1000 frames of silence, so any gain
    // reduction left from the loud part would show in the compared samples too.
    mixer.start(clip(3000, 20000));
    mixer.start(clip(2000, 15000));
    std::vector<std::int16_t> out = mixed(mixer, 4000 * width);
    mixer.start(clip(500, -6000));
    const std::vector<std::int16_t> late = mixed(mixer, 1000 * width);
    out.insert(out.end(), late.begin(), late.end());
    return out;
}

// One side of a stereo stream.
std::vector<std::int16_t> side(const std::vector<std::int16_t>& frames, std::size_t which)
{
    std::vector<std::int16_t> out;
    for (std::size_t i = which; i < frames.size(); i += 2)
        out.push_back(frames[i]);
    return out;
}

TEST(MixerMusicTest, MusicAtVolumeZeroLeavesTheEffectsAsTheyWere)
{
    Mixer plain;
    const std::vector<std::int16_t> alone = effects(plain);

    Mixer withMusic;
    withMusic.playMusic(std::make_unique<Tone>(0.9f));
    withMusic.setMusicVolume(Volume(0));
    // Exact equality means the volume acts before the limiter: a tone at 0.9 peaks near 29490, and
    // if the limiter still counted it beside the effects, they would come out quieter than alone.
    EXPECT_EQ(effects(withMusic), alone);

    // In stereo each side is what mono was: the effects sit in the centre.
    Mixer stereo(Channels::Stereo);
    stereo.playMusic(std::make_unique<Tone>(0.9f, -0.4f));
    stereo.setMusicVolume(Volume(0));
    const std::vector<std::int16_t> both = effects(stereo);
    EXPECT_EQ(side(both, 0), alone);
    EXPECT_EQ(side(both, 1), alone);
}

TEST(MixerMusicTest, MusicAndEffectsTogetherStayUnderTheCeiling)
{
    for (Channels channels : { Channels::Mono, Channels::Stereo }) {
        SCOPED_TRACE(static_cast<int>(channels));
        Mixer mixer(channels);
        mixer.playMusic(std::make_unique<Tone>(1.0f, -0.3f));
        const std::vector<std::int16_t> out = effects(mixer);
        EXPECT_LE(peakOf(out), Mixer::Ceiling);
        // The lower bound shows that the limiter holds the sum at the ceiling instead of turning
        // it down further than needed.
        EXPECT_GE(peakOf(out), Mixer::Ceiling - 1);
    }
}

TEST(MixerMusicTest, StereoMusicKeepsItsSidesAndMonoMixesThemDown)
{
    Mixer stereo(Channels::Stereo);
    stereo.playMusic(std::make_unique<Tone>(0.5f, 0.1f));
    const std::vector<std::int16_t> frames = mixed(stereo, 2 * 4410);
    EXPECT_NEAR(peakOf(side(frames, 0)), 0.5 * 32767, 2);
    EXPECT_NEAR(peakOf(side(frames, 1)), 0.1 * 32767, 2);

    Mixer mono;
    mono.playMusic(std::make_unique<Tone>(0.5f, 0.1f));
    // Mono takes the mean of the sides, (0.5 + 0.1) / 2 = 0.3, not their sum.
    EXPECT_NEAR(peakOf(mixed(mono, 4410)), 0.3 * 32767, 2);
}

// A side past the ceiling turns both down together: the quiet side keeps
// its share, so the music does not lean towards it.
TEST(MixerMusicTest, TheLimiterTurnsBothSidesDownTogether)
{
    Mixer mixer(Channels::Stereo);
    mixer.playMusic(std::make_unique<Tone>(1.0f, 0.5f));
    const std::vector<std::int16_t> frames = mixed(mixer, 2 * 4410);
    EXPECT_LE(peakOf(frames), Mixer::Ceiling);
    // Left samples near zero are skipped, since rounding to whole numbers would spoil their ratio.
    // Above 1000 the right side is about 500 or more, where an error of one moves the ratio by
    // only about 0.001.
    for (std::size_t i = 0; i < frames.size(); i += 2)
        if (std::abs(frames[i]) > 1000) {
            ASSERT_NEAR(static_cast<double>(frames[i + 1]) / frames[i], 0.5, 0.01) << "frame " << i / 2;
        }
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
    // The tone peaks near 16383. If the fade falls in a straight line, its last tenth starts at a
    // tenth of that, about 1638, just under the 1700 allowed.
    EXPECT_GT(peakOf(std::span(fading).first(4410)), 15000) << "a fade starts where the music was";
    EXPECT_LT(peakOf(std::span(fading).last(4410)), 1700) << "and ends near nothing";
    EXPECT_FALSE(mixer.musicPlaying());
    EXPECT_EQ(peakOf(mixed(mixer, 100)), 0);
    // The fade itself does not count as silence; only the 100 samples mixed after it do.
    EXPECT_EQ(mixer.silentFor(), 100u) << "the device may close after the music's fade";
}

TEST(MixerMusicTest, PausedMusicKeepsItsPlaceAndAddsNothing)
{
    // Declared before the mixer so that it outlives the tone, which writes to it through a
    // pointer.
    std::size_t rendered = 0;
    Mixer mixer;
    mixer.playMusic(std::make_unique<Tone>(0.5f, &rendered));
    mixed(mixer, 500);
    EXPECT_EQ(mixer.silentFor(), 0u) << "music keeps the device open";
    mixer.pauseMusic(true);
    EXPECT_EQ(peakOf(mixed(mixer, 500)), 0);
    // While paused the source is not asked for frames at all, so the count stays at 500 and the
    // wave resumes where it stopped.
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
