#pragma once

#include <cstdint>

// 32-bit signed arithmetic that wraps around like the machine does, without
// the undefined behaviour of signed overflow in C++: the sums are taken in
// unsigned 32-bit and converted back, which C++20 defines as modular.
namespace wrap {

constexpr std::int32_t add(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr std::int32_t sub(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

constexpr std::int32_t mul(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

constexpr std::int32_t neg(std::int32_t a) { return sub(0, a); }

// |a| as an unsigned value: exact for every a, including the most negative.
constexpr std::uint32_t magnitude(std::int32_t a)
{
    return a < 0 ? 0u - static_cast<std::uint32_t>(a) : static_cast<std::uint32_t>(a);
}

} // namespace wrap
