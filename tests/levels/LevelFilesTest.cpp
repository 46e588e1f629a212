#include "ShippedData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

// The shipped data as files: the progress file the game starts from, and
// level files that load cleanly and hold what each kind of enemy is for.

namespace {

std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

std::filesystem::path levelPath(std::int32_t level)
{
    return shippedData() / "Levels" / ("LevVTR" + std::to_string(level) + ".lvl");
}

// The lines of a file whose every line, the last one included, ends in CR LF.
std::vector<std::string> crlfLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "the file does not end in CR LF";
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// An optional minus sign and decimal digits, nothing else.
bool isPlainDecimal(const std::string& text)
{
    const std::size_t sign = text.starts_with('-') ? 1 : 0;
    return text.size() > sign
        && std::all_of(text.begin() + static_cast<std::ptrdiff_t>(sign), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

class ShippedLevel : public ::testing::TestWithParam<std::int32_t> { };

} // namespace

TEST(ShippedProgress, StartsAtLevelOneOfTen)
{
    EXPECT_EQ(readBytes(shippedData() / "User" / "Userdata.usd"), std::string("1\r\n10"));
}

TEST_P(ShippedLevel, IsPlainDecimalLinesInWholeRecords)
{
    const std::vector<std::string> lines = crlfLines(readBytes(levelPath(GetParam())));
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(isPlainDecimal(lines[i])) << "line " << i + 1 << ": '" << lines[i] << "'";
    EXPECT_EQ(lines.size() % 10, 0u);
    EXPECT_GE(lines.size(), 10u);
    EXPECT_LE(lines.size(), 1000u);
}

TEST_P(ShippedLevel, LoadsWithoutAMessage)
{
    const std::size_t records = crlfLines(readBytes(levelPath(GetParam()))).size() / 10;
    ShippedRun run;
    run.start(GetParam());

    EXPECT_TRUE(run.backend().boxes().empty());
    EXPECT_TRUE(run.form().SpaceTimer.enabled());
    EXPECT_EQ(EnemyCount, static_cast<std::int32_t>(records));
    EXPECT_GE(EnemyCount, 1);
    EXPECT_LE(EnemyCount, MaxEnemies);
    for (std::int32_t e = 1; e <= EnemyCount; ++e)
        EXPECT_LE(Enemies[e].Frame, 7) << "enemy " << e;
}

// Every enemy flies in from the right and out to the left; walls and blocks
// never fire nor chase the ship; gun towers stand still in height; whatever
// fires shoots leftwards, at the player, with shots slow enough to be seen
// and never so fast that they skip over the ship.
TEST_P(ShippedLevel, EachKindOfEnemyDoesItsJob)
{
    ShippedRun run;
    run.start(GetParam());
    for (std::int32_t e = 1; e <= EnemyCount; ++e) {
        const TEnemy& enemy = Enemies[e];
        SCOPED_TRACE("enemy " + std::to_string(e));
        EXPECT_GE(enemy.X, 1300);
        EXPECT_LT(enemy.SpeedX, 0);
        EXPECT_GT(enemy.Health, 0);
        if (enemy.Frame == 4 || enemy.Frame == 5) {
            EXPECT_LT(enemy.FireInterval, 0);
            EXPECT_EQ(enemy.TrackSpeed, 0);
            EXPECT_EQ(enemy.SpeedY, 0);
        }
        if (enemy.Frame == 3) {
            EXPECT_EQ(enemy.TrackSpeed, 0);
            EXPECT_EQ(enemy.SpeedY, 0);
            EXPECT_GE(enemy.FireInterval, 0);
        }
        if (enemy.FireInterval >= 0) {
            EXPECT_GT(enemy.ShotSpeedFactor, 0);
            EXPECT_GE(enemy.ShotDamage, 5);
            EXPECT_LE(enemy.ShotDamage, 25);
            const std::int32_t shotSpeed = enemy.ShotSpeedFactor * -enemy.SpeedX;
            EXPECT_GT(shotSpeed, -enemy.SpeedX);
            EXPECT_LE(shotSpeed, 40);
        }
    }
}

// Blocks, panels and towers flying side by side form one wall. Ramming any of
// them ends the ship, so each wall must leave heights free that the ship,
// which moves in steps of 10 from 0 to 710, can fly through.
TEST_P(ShippedLevel, EveryWallLeavesAWayThrough)
{
    constexpr int Heights = 72;
    constexpr int Narrowest = 4;
    ShippedRun run;
    run.start(GetParam());
    std::map<std::pair<std::int32_t, std::int32_t>, std::array<bool, Heights>> walls;
    for (std::int32_t e = 1; e <= EnemyCount; ++e) {
        const TEnemy& enemy = Enemies[e];
        if (enemy.Frame < 3 || enemy.Frame > 5)
            continue;
        std::array<bool, Heights>& closed = walls[{ enemy.X, enemy.SpeedX }];
        for (int h = 0; h < Heights; ++h)
            if (std::abs(h * 10 - enemy.Y) <= 30)
                closed[h] = true;
    }
    for (const auto& [wall, closed] : walls) {
        const auto free = std::count(closed.begin(), closed.end(), false);
        EXPECT_GE(free, Narrowest) << "the wall starting at x " << wall.first;
    }
}

INSTANTIATE_TEST_SUITE_P(LevelsOneToTen, ShippedLevel, ::testing::Range(1, ShippedLevelCount + 1));

namespace {

// What a level sends against the ship: how many enemies, and how much
// health stands behind the guns (walls and blocks, which never fire, left out).
struct Muster {
    std::int32_t enemies = 0;
    std::int64_t armedHealth = 0;
};

Muster muster(std::int32_t level)
{
    ShippedRun run;
    run.start(level);
    Muster m;
    m.enemies = EnemyCount;
    for (std::int32_t e = 1; e <= EnemyCount; ++e)
        if (Enemies[e].FireInterval >= 0)
            m.armedHealth += Enemies[e].Health;
    return m;
}

} // namespace

TEST(ShippedLevels, GrowInNumbersAndStrength)
{
    Muster previous = muster(1);
    for (std::int32_t level = 2; level <= ShippedLevelCount; ++level) {
        const Muster next = muster(level);
        EXPECT_GE(next.enemies, previous.enemies) << "level " << level;
        EXPECT_GT(next.armedHealth, previous.armedHealth) << "level " << level;
        previous = next;
    }
}
