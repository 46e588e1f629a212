#include "LeavingTick.h"
#include "TempFolder.h"

#include "autopilot/GameRun.h"
#include "leveltool/Preview.h"
#include "leveltool/Simulation.h"
#include "platform/drawing/PictureFiles.h"

#include <gtest/gtest.h>

#include <set>

// The tool on the shipped levels: it plays them as the level tests do, and
// its preview pictures show what the levels hold.

namespace {

std::string shippedLevel(std::int32_t level)
{
    return std::string(VANTOR_DATA_DIR) + "/Levels/LevVTR" + std::to_string(level) + ".lvl";
}

// The shipped level as the game loads it.
std::vector<TEnemy> loaded(std::int32_t level)
{
    GameRun run;
    run.startFile(shippedLevel(level));
    return { &Enemies[1], &Enemies[1] + EnemyCount };
}

using platform::MaskedPicture;
using platform::Pixel;

Pixel at(const MaskedPicture& picture, int x, int y)
{
    return picture.pixels.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x));
}

std::set<Pixel> coloursIn(const MaskedPicture& picture, int left, int top, int width, int height)
{
    std::set<Pixel> colours;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            colours.insert(at(picture, x, y));
    return colours;
}

class ShippedLevel : public ::testing::TestWithParam<std::int32_t> { };

} // namespace

TEST_P(ShippedLevel, SimulationLastsAsLongAsTheLastEnemyFliesAndTheAutopilotWins)
{
    const std::vector<TEnemy> enemies = loaded(GetParam());
    const leveltool::Simulation simulation = leveltool::simulateLevel(shippedLevel(GetParam()));

    EXPECT_EQ(simulation.enemies, static_cast<std::int32_t>(enemies.size()));
    EXPECT_TRUE(simulation.unattended.ended);
    EXPECT_EQ(simulation.unattended.ticks, leavingTick(enemies.back()));
    EXPECT_GT(simulation.unattended.firstDamageTick, 0);
    EXPECT_TRUE(simulation.autopilot.won()) << "health " << simulation.autopilot.health;
    EXPECT_EQ(simulation.autopilot.ticks, simulation.unattended.ticks);
    EXPECT_GT(simulation.autopilot.enemyShots, 0);
}

TEST_P(ShippedLevel, PreviewShowsTheLevelsEnemiesAndFramesOfPlay)
{
    TempFolder folder;
    const std::vector<TEnemy> enemies = loaded(GetParam());
    const leveltool::Preview preview = leveltool::drawPreview(shippedLevel(GetParam()), {});
    const std::vector<std::uint8_t> png = platform::encodePng(*preview.picture);
    const MaskedPicture picture = platform::decodePng(png);

    // Levels last from 30 s to 3 min: a frame every 10 s, none at the end.
    const auto ticks = static_cast<std::int32_t>(leavingTick(enemies.back()));
    ASSERT_EQ(preview.ticks, ticks);
    ASSERT_EQ(preview.frames.size(), static_cast<std::size_t>(ticks / 200));
    const leveltool::PreviewLayout layout(ticks, preview.frames.size());
    ASSERT_EQ(picture.width, ticks + 2 * leveltool::PreviewLayout::Margin + leveltool::PreviewLayout::EnemySize);
    ASSERT_EQ(picture.width, layout.width());
    ASSERT_EQ(picture.height, layout.height());
    EXPECT_GT(layout.height(), leveltool::PreviewLayout::StripHeight + leveltool::PreviewLayout::FrameHeight);

    // Each enemy's picture where it enters: the last one drawn lies on top.
    using L = leveltool::PreviewLayout;
    const TEnemy& last = enemies.back();
    const int left = layout.stripLeft() + static_cast<int>(leveltool::enteringTick(last.X, last.SpeedX));
    const int top = layout.stripTop() + last.Y / L::Shrink;
    EXPECT_GE(coloursIn(picture, left, top, L::EnemySize, L::EnemySize).size(), 20u);
    // Where nothing enters, only the strip's own colours.
    EXPECT_LE(coloursIn(picture, layout.stripLeft() + 1, layout.stripTop(), 9, L::StripHeight).size(), 3u)
        << "the strip's first ticks";

    // Frames of play, each different from the one before, each with the
    // health bar the autopilot keeps above a quarter on every shipped level.
    std::set<Pixel> previous;
    for (std::size_t i = 0; i < preview.frames.size(); ++i) {
        const std::set<Pixel> colours = coloursIn(picture, layout.frameLeft(i), layout.frameTop(i), L::FrameWidth, L::FrameHeight);
        EXPECT_GE(colours.size(), 50u) << "frame " << i;
        EXPECT_NE(colours, previous) << "frame " << i;
        previous = colours;
        const Pixel bar = at(picture, layout.frameLeft(i) + 20, layout.frameTop(i) + 760 / L::Shrink);
        EXPECT_GE(platform::greenOf(bar), 127) << "frame " << i;
        EXPECT_EQ(platform::blueOf(bar), 0) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(LevelsOneToTen, ShippedLevel, ::testing::Range(1, 11));
