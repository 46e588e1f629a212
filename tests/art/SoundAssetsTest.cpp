#include "game/Assets.h"
#include "platform/sound/Sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Every effect the game plays is built in, short, heard, and far enough
// below full scale that a few together do not reach the mixer's limiter.
TEST(SoundAssetsTest, EveryEffectIsShortCleanAndNormalised)
{
    for (const char* name : { "laser", "torpedo", "enemy-hit", "enemy-destroyed", "enemy-shot", "ship-hit", "ship-lost",
             "level-done", "all-levels-done", "title-click" }) {
        SCOPED_TRACE(name);
        const platform::SoundClip clip = platform::decodeWav(embeddedAsset(std::string(name) + ".wav"), name);
        const auto samples = clip.samples();
        ASSERT_FALSE(samples.empty());
        EXPECT_LE(samples.size(), 2u * platform::SoundClip::SampleRate) << "at most two seconds";
        int peak = 0;
        for (std::int16_t s : samples)
            peak = std::max(peak, std::abs(int { s }));
        EXPECT_LE(peak, 16384) << "6 dB or more below full scale";
        EXPECT_GE(peak, 4000) << "loud enough to hear";
        // Faded in and out: no click at either end.
        EXPECT_EQ(samples.front(), 0);
        EXPECT_EQ(samples.back(), 0);
    }
}

} // namespace
