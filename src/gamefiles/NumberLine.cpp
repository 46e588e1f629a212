#include "gamefiles/NumberLine.h"

#include <cstddef>

namespace gamefiles {

namespace {

constexpr std::uint32_t DecimalLimitBeforeDigit = 214748364;
constexpr std::uint32_t HexLimitBeforeDigit = 0x0FFFFFFF;
constexpr std::uint32_t LargestPositive = 2147483647;
constexpr std::uint32_t LargestNegativeMagnitude = 2147483648u;

int decimalDigit(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The digits are gathered unsigned: the limits keep them below 2^32, and the
// 32-bit pattern and its negation are then taken without signed overflow.
std::int32_t pattern(std::uint32_t digits, bool negative)
{
    return static_cast<std::int32_t>(negative ? 0u - digits : digits);
}

// A line of gigabytes of blanks must still fail with a non-zero code.
std::int32_t codeAt(std::size_t oneBasedPosition)
{
    constexpr std::size_t largest = 2147483647;
    return static_cast<std::int32_t>(oneBasedPosition < largest ? oneBasedPosition : largest);
}

NumberLine failure(std::uint32_t digitsSoFar, std::size_t position)
{
    return { pattern(digitsSoFar, false), codeAt(position + 1) };
}

} // namespace

NumberLine convertNumberLine(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;

    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    bool hex = false;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }

    const int base = hex ? 16 : 10;
    const std::uint32_t limit = hex ? HexLimitBeforeDigit : DecimalLimitBeforeDigit;
    std::uint32_t value = 0;
    const std::size_t firstDigit = i;
    for (; i < text.size(); ++i) {
        const int digit = hex ? hexDigit(text[i]) : decimalDigit(text[i]);
        if (digit < 0 || value > limit)
            return failure(value, i);
        value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
    }
    if (i == firstDigit)
        return failure(0, i);

    // The final range test is the decimal numbers' only; a hexadecimal
    // pattern of eight digits is already a 32-bit value.
    if (!hex && value > (negative ? LargestNegativeMagnitude : LargestPositive))
        return { pattern(value, negative), codeAt(text.size()) };

    return { pattern(value, negative), 0 };
}

} // namespace gamefiles
