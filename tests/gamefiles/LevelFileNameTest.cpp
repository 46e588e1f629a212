/*
 * Checks the file names built from level numbers, including zero and negative ones.
 */
#include "gamefiles/LevelFileName.h"

#include <gtest/gtest.h>

#include <limits>

TEST(LevelFileName, DecimalWithoutLeadingZerosAndWithMinusSign)
{
    EXPECT_EQ(gamefiles::levelFileName(1), "Levels\\LevVTR1.lvl");
    EXPECT_EQ(gamefiles::levelFileName(10), "Levels\\LevVTR10.lvl");
    EXPECT_EQ(gamefiles::levelFileName(0), "Levels\\LevVTR0.lvl");
    EXPECT_EQ(gamefiles::levelFileName(-3), "Levels\\LevVTR-3.lvl");
    // Its magnitude does not fit the type, so negating it first would overflow.
    EXPECT_EQ(gamefiles::levelFileName(std::numeric_limits<std::int32_t>::min()), "Levels\\LevVTR-2147483648.lvl");
}
