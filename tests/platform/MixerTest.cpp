/*
 * Feeds short clips to a Mixer and checks the exact samples, the voices in use and the length of
 * silence that follow. Starting a clip takes a voice at once, but it advances only when mix() is
 * called, so the tests steer time by how many samples they ask for. The samples pass through the
 * sum of the voices, then the limiter, then the volume, and the volume tests rely on that order.
 */
#include "platform/sound/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

using platform::Mixer;

namespace {

Mixer::Samples clip(std::size_t length, std::int16_t value)
{
    return std::make_shared<const std::vector<std::int16_t>>(length, value);
}

std::vector<std::int16_t> mixed(Mixer& mixer, std::size_t length)
{
    // The filler 1234 exposes any sample mix() leaves unwritten: silence has to be written as
    // zeros.
    std::vector<std::int16_t> out(length, 1234);
    mixer.mix(out);
    return out;
}

int peakOf(const std::vector<std::int16_t>& samples)
{
    int peak = 0;
    for (std::int16_t s : samples)
        peak = std::max(peak, std::abs(int { s }));
    return peak;
}

TEST(MixerTest, QuietSoundsPassUnchangedAndAddUp)
{
    Mixer mixer;
    const std::vector<std::int16_t> ramp { 0, 100, -200, 3000, -4000, 5000 };
    mixer.start(std::make_shared<const std::vector<std::int16_t>>(ramp));
    EXPECT_EQ(mixed(mixer, 6), ramp);

    // The first mix used up the ramp, so only these two clips sound: 1000 - 300 = 700 for two
    // samples, then 1000 for two more, then nothing.
    mixer.start(clip(4, 1000));
    mixer.start(clip(2, -300));
    EXPECT_EQ(mixed(mixer, 6), (std::vector<std::int16_t> { 700, 700, 1000, 1000, 0, 0 }))
        << "two voices summed while both play, then one, then silence";
    EXPECT_EQ(mixer.voicesPlaying(), 0);
}

TEST(MixerTest, AHundredSoundsAtOnceKeepTheNewestVoices)
{
    Mixer mixer;
    // Voices are compared by address, so the clips are kept alive here; a freed clip's address
    // could otherwise turn up again for a later one.
    std::vector<Mixer::Samples> clips;
    for (int i = 0; i < 100; ++i) {
        clips.push_back(clip(1000, static_cast<std::int16_t>(100 + i)));
        mixer.start(clips.back());
    }
    ASSERT_EQ(mixer.voicesPlaying(), Mixer::MaxVoices);
    // Voices are listed oldest first. With room for N, the survivors are the last N clips, so
    // voice 0 is clip 100 - N.
    const auto voices = mixer.voices();
    for (int v = 0; v < Mixer::MaxVoices; ++v)
        EXPECT_EQ(voices[v], clips[100 - Mixer::MaxVoices + v].get()) << "voice " << v;

    // One more, later: it takes the oldest voice.
    mixed(mixer, 10);
    const auto late = clip(10, 7);
    mixer.start(late);
    EXPECT_EQ(mixer.voices().back(), late.get());
    // The oldest voice is gone and the others have moved up by one place.
    EXPECT_EQ(mixer.voices().front(), clips[100 - Mixer::MaxVoices + 1].get());
}

TEST(MixerTest, LoudSumsStayUnderTheCeilingAndRecover)
{
    Mixer mixer;
    for (int i = 0; i < 100; ++i)
        mixer.start(clip(4410, i % 2 ? 30000 : 25000));
    const auto loud = mixed(mixer, 4410);
    EXPECT_LE(peakOf(loud), Mixer::Ceiling);
    EXPECT_GE(peakOf(loud), Mixer::Ceiling - 1) << "held at the ceiling, not silenced";
    EXPECT_EQ(mixer.voicesPlaying(), 0);

    // Half a second later the gain is back: a quiet sound passes as it is.
    mixed(mixer, 22050);
    mixer.start(clip(100, 5000));
    const auto quiet = mixed(mixer, 100);
    // The least and the greatest sample both being 5000 shows that the gain is fully back from the
    // first sample on.
    EXPECT_EQ(*std::min_element(quiet.begin(), quiet.end()), 5000);
    EXPECT_EQ(*std::max_element(quiet.begin(), quiet.end()), 5000);
}

TEST(MixerTest, NegativeSumsAreLimitedToo)
{
    Mixer mixer;
    // Three voices add up to -98304, and the result must stop at the ceiling mirrored below zero.
    for (int i = 0; i < 3; ++i)
        mixer.start(clip(100, -32768));
    const auto out = mixed(mixer, 100);
    EXPECT_EQ(*std::min_element(out.begin(), out.end()), -Mixer::Ceiling);
}

// The sound device closes after a while of silence: the count must start at
// the end of the longest voice, not at its start nor at a mix call's start.
TEST(MixerTest, SilenceCountsFromTheEndOfTheLastVoice)
{
    Mixer mixer;
    mixer.start(clip(100, 1000));
    mixer.start(clip(300, 1000));
    mixed(mixer, 250);
    EXPECT_EQ(mixer.silentFor(), 0u) << "the long voice still plays";
    // Of these 100 samples the long voice fills the first 50, so 50 are silent.
    mixed(mixer, 100);
    EXPECT_EQ(mixer.silentFor(), 50u);
    mixed(mixer, 10);
    EXPECT_EQ(mixer.silentFor(), 60u);

    mixer.start(clip(0, 0));
    EXPECT_EQ(mixer.silentFor(), 60u) << "an empty clip plays nothing";
    mixer.start(clip(5, 1));
    // The count resets on start, not on the next mix, so a device is not taken for idle in
    // between.
    EXPECT_EQ(mixer.silentFor(), 0u) << "started, though not mixed yet";
    mixed(mixer, 5);
    EXPECT_EQ(mixer.silentFor(), 0u);
    mixed(mixer, 1);
    EXPECT_EQ(mixer.silentFor(), 1u);
}

TEST(MixerTest, EmptyClipsTakeNoVoice)
{
    Mixer mixer;
    mixer.start(nullptr);
    mixer.start(clip(0, 0));
    EXPECT_EQ(mixer.voicesPlaying(), 0);
    EXPECT_EQ(mixed(mixer, 3), (std::vector<std::int16_t> { 0, 0, 0 }));
}

} // namespace

namespace {

// Loud enough together for the limiter to act, so the volume is seen to
// scale what leaves it.
std::vector<std::int16_t> loudMix(platform::Volume volume)
{
    Mixer mixer;
    mixer.setVolume(volume);
    std::vector<std::int16_t> ramp(2000);
    // The sawtooth runs from -15000 to 14850. The arithmetic is unsigned and wraps below zero, and
    // the cast to 16 bits brings back the negative value.
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<std::int16_t>((i % 200) * 150 - 15000);
    mixer.start(std::make_shared<const std::vector<std::int16_t>>(ramp));
    mixer.start(clip(1500, 20000));
    mixer.start(clip(300, -7));
    return mixed(mixer, 2500);
}

TEST(MixerVolumeTest, ScalesEverySampleOfTheFullMix)
{
    const std::vector<std::int16_t> full = loudMix(platform::Volume());
    // Without reaching the ceiling the mix would not show whether the volume comes before or after
    // the limiter.
    ASSERT_EQ(peakOf(full), Mixer::Ceiling);
    for (int percent : { 100, 99, 50, 1, 0 }) {
        SCOPED_TRACE(percent);
        const std::vector<std::int16_t> scaled = loudMix(platform::Volume(percent));
        ASSERT_EQ(scaled.size(), full.size());
        // Division drops the fraction towards zero: a sample of -7 at 50 percent becomes -3, not
        // -4.
        for (std::size_t i = 0; i < full.size(); ++i)
            ASSERT_EQ(scaled[i], full[i] * percent / 100) << "sample " << i;
    }
}

TEST(MixerVolumeTest, StaysBetweenSilentAndFull)
{
    // Values outside 0 to 100 are brought to the nearer end, and a default Volume is full.
    EXPECT_EQ(platform::Volume(250).percent(), 100);
    EXPECT_EQ(platform::Volume(-1).percent(), 0);
    EXPECT_TRUE(platform::Volume(0).silent());
    EXPECT_EQ(platform::Volume().percent(), 100);
}

} // namespace
