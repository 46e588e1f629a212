/*
 * Checks how enemies steer towards the ship's height. An enemy that is alive, has an x of 100 to
 * 900 after its move and flies towards the ship gets a new SpeedY in each tick. The move comes
 * first and the steering after it, so a new speed shows in Y one tick later. Outside these
 * conditions SpeedY is left as it was.
 */
#include "WorldFixture.h"

#include <ostream>

namespace {

using HomingTest = WorldFixture;

// The result is 0 when the ship's height is within trackSpeed of the moved enemy, otherwise
// trackSpeed with the sign of the direction. From 189 the enemy moves to 196: the gap of 4 stops
// it at track speed 4, but gives 3 at track speed 3.
struct HomingCase {
    std::int32_t enemyY;
    std::uint8_t trackSpeed;
    std::int32_t speedY;
};

std::ostream& operator<<(std::ostream& out, const HomingCase& c)
{
    return out << "enemy y " << c.enemyY << ", track speed " << int { c.trackSpeed };
}

// The ship is at y 200; the enemy flies left at x 500, in the band.
class HomingSpeedTest : public WorldFixture, public ::testing::WithParamInterface<HomingCase> { };

TEST_P(HomingSpeedTest, TurnsTowardsTheShipsHeight)
{
    const HomingCase& c = GetParam();
    // SpeedY 7 is a value no case expects back, so a speed that was not set anew would be noticed.
    const TEnemy& enemy = addEnemy(TEnemy { .X = 501, .Y = c.enemyY, .Health = 100, .SpeedX = -1, .SpeedY = 7,
        .TrackSpeed = c.trackSpeed, .FireInterval = -1 });
    tick();
    EXPECT_EQ(enemy.SpeedY, c.speedY);
    EXPECT_EQ(enemy.Y, c.enemyY + 7) << "the new speed acts from the next tick";
}

// Y is the enemy's place before this tick's move of 7.
INSTANTIATE_TEST_SUITE_P(Speeds, HomingSpeedTest,
    ::testing::Values(HomingCase { 93, 4, 4 }, HomingCase { 293, 4, -4 }, HomingCase { 189, 4, 0 }, HomingCase { 188, 4, 4 },
        HomingCase { 189, 3, 3 }, HomingCase { 190, 3, 0 }, HomingCase { 196, 3, 0 },
        HomingCase { 193, 3, 0 }, HomingCase { 196, 0, 0 }, HomingCase { 100, 0, 0 },
        HomingCase { -500, 255, 255 }, HomingCase { 900, 255, -255 }, HomingCase { 400, 250, 0 }));

// The band's ends 100 and 900 are included, but a ship at the enemy's own x is not ahead of it,
// and an enemy with speed 0 flies towards nothing.
struct BandCase {
    std::int32_t xAfterMove;
    std::int32_t speedX;
    std::int32_t shipX;
    std::uint8_t alive;
    bool homes;
};

std::ostream& operator<<(std::ostream& out, const BandCase& c)
{
    return out << "x " << c.xAfterMove << ", speed " << c.speedX << ", ship x " << c.shipX << ", alive " << int { c.alive };
}

class HomingBandTest : public WorldFixture, public ::testing::WithParamInterface<BandCase> { };

TEST_P(HomingBandTest, HomesInTheBandTowardsTheShipOnly)
{
    const BandCase& c = GetParam();
    Player.X = c.shipX;
    TEnemy& enemy = addEnemy(TEnemy { .X = c.xAfterMove - c.speedX, .Y = 600, .Health = 100, .SpeedX = c.speedX,
        .TrackSpeed = 5, .FireInterval = 4 });
    // Set after addEnemy(), which makes the enemy alive.
    enemy.Alive = c.alive;
    tick();
    EXPECT_EQ(enemy.SpeedY, c.homes ? -5 : 0);
    // The fire countdown runs under the same conditions as the steering, so it goes from 4 to 3 or
    // stays.
    EXPECT_EQ(enemy.FireCountdown, c.homes ? 3 : 4);
}

INSTANTIATE_TEST_SUITE_P(Band, HomingBandTest,
    ::testing::Values(BandCase { 100, -1, 30, 1, true }, BandCase { 99, -1, 30, 1, false },
        BandCase { 900, -1, 30, 1, true }, BandCase { 901, -1, 30, 1, false },
        BandCase { 500, -1, 499, 1, true }, BandCase { 500, -1, 500, 1, false },
        BandCase { 500, 1, 501, 1, true }, BandCase { 500, 1, 500, 1, false },
        BandCase { 500, 1, 30, 1, false }, BandCase { 500, 0, 30, 1, false },
        BandCase { 100, 1, 900, 1, true }, BandCase { 500, -1, 30, 0, false }));

TEST_F(HomingTest, TheVerticalSpeedStaysAfterLeavingTheBand)
{
    // Leaves the band at x 99 on the third tick while climbing towards the ship.
    Player.Y = 500;
    const TEnemy& enemy = addEnemy(TEnemy { .X = 120, .Y = 100, .Health = 100, .SpeedX = -10, .TrackSpeed = 6,
        .FireInterval = -1 });
    ticks(2);
    ASSERT_EQ(enemy.X, 100);
    ASSERT_EQ(enemy.SpeedY, 6);
    // 102 ticks give 101 moves of 6, as the first tick only sets the speed: 100 + 606 = 706. The
    // enemy passes x -100 on the way, and the level's end does not stop its flight.
    ticks(100);
    EXPECT_EQ(enemy.SpeedY, 6);
    EXPECT_EQ(enemy.Y, 100 + 101 * 6) << "past the ship's height and on";
}

TEST_F(HomingTest, ReachingTheShipsHeightStopsTheClimb)
{
    Player.Y = 210;
    const TEnemy& enemy = addEnemy(TEnemy { .X = 800, .Y = 190, .Health = 100, .SpeedX = -1, .TrackSpeed = 8,
        .FireInterval = -1 });
    // Y goes 190, 198, 206. There the gap to 210 is 4, less than the step of 8, so the enemy rests
    // short of the height instead of swinging around it.
    ticks(4);
    EXPECT_EQ(enemy.Y, 206);
    EXPECT_EQ(enemy.SpeedY, 0);
    ticks(3);
    EXPECT_EQ(enemy.Y, 206);
}

} // namespace
