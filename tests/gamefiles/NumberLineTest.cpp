/*
 * Feeds text lines to convertNumberLine and compares both results, the value and the position
 * code, with a table. One test body serves two tables: lines that are whole numbers, with code 0,
 * and lines that stop early or fall out of range, where the value left behind is checked as well.
 */
#include "gamefiles/NumberLine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

struct Case {
    std::string text;
    std::int32_t value;
    // 0 for a valid number, else the 1-based position where reading stopped.
    std::int32_t code;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case;
// failures then show the line in quotes, which makes blanks visible.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << '"' << c.text << '"';
}

class NumberLineTest : public testing::TestWithParam<Case> {};

TEST_P(NumberLineTest, YieldsValueAndCode)
{
    const Case& c = GetParam();
    const gamefiles::NumberLine number = gamefiles::convertNumberLine(c.text);
    EXPECT_EQ(number.value, c.value);
    EXPECT_EQ(number.code, c.code);
}

// Hexadecimal digits fill 32 bits that are then read as signed: $FFFFFFFF is -1, and its negation
// is 1. -$80000000 stays at Min because negating that wraps. Leading zeros do not count towards
// the digit limit.
INSTANTIATE_TEST_SUITE_P(Valid, NumberLineTest,
    testing::Values(
        Case { "42", 42, 0 },
        Case { "0", 0, 0 },
        Case { "-0", 0, 0 },
        Case { "   -7", -7, 0 },
        Case { "+5", 5, 0 },
        Case { "007", 7, 0 },
        Case { "0000000000002147483647", Max, 0 },
        Case { "2147483647", Max, 0 },
        Case { "-2147483648", Min, 0 },
        Case { "$1F", 31, 0 },
        Case { "0x1f", 31, 0 },
        Case { "x1F", 31, 0 },
        Case { "X1f", 31, 0 },
        Case { "0X1F", 31, 0 },
        Case { "-$10", -16, 0 },
        Case { "$FFFFFFFF", -1, 0 },
        Case { "xFFFFFFFF", -1, 0 },
        Case { "XFFFFFFFF", -1, 0 },
        Case { "0xffffffff", -1, 0 },
        Case { "0XFFFFFFFF", -1, 0 },
        Case { "-$FFFFFFFF", 1, 0 },
        Case { "$7FFFFFFF", Max, 0 },
        Case { "$80000000", Min, 0 },
        Case { "-$80000000", Min, 0 },
        Case { "$0000000000FFFFFFFF", -1, 0 }));

// Positions count the sign and the prefix. In -$123456789 the ninth digit stands at 11, so eight
// digits are kept and the minus is dropped. For -2147483649 all digits are taken: they wrap to
// -2147483647, and the sign turns that into Max.
INSTANTIATE_TEST_SUITE_P(Invalid, NumberLineTest,
    testing::Values(
        // Only the final range test fails: the number wraps to 32 bits.
        Case { "2147483648", Min, 10 },
        Case { "2147483649", -2147483647, 10 },
        Case { "-2147483649", Max, 11 },
        // Too many digits: the value is that of the digits taken so far.
        Case { "21474836470", Max, 11 },
        Case { "-99999999999", 999999999, 11 },
        Case { "$100000000", 0x10000000, 10 },
        Case { "-$123456789", 0x12345678, 11 },
        // Nothing may follow the last digit; the sign is not applied.
        Case { "12 ", 12, 3 },
        Case { "1.5", 1, 2 },
        Case { "-12a", 12, 4 },
        Case { "-$1FZ", 31, 5 },
        Case { "$1G", 1, 3 },
        Case { "1 2", 1, 2 },
        Case { std::string("1\0", 2), 1, 2 },
        // No digits at all.
        Case { "", 0, 1 },
        Case { "   ", 0, 4 },
        Case { "abc", 0, 1 },
        Case { "\t5", 0, 1 },
        Case { "- 5", 0, 2 },
        Case { "+-5", 0, 2 },
        Case { "-", 0, 2 },
        Case { "$", 0, 2 },
        Case { "x", 0, 2 },
        Case { "0x", 0, 3 },
        Case { "-$", 0, 3 },
        Case { "$ 5", 0, 2 },
        Case { "0x-5", 0, 3 },
        Case { "00x5", 0, 3 }));

} // namespace
