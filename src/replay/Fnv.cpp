/*
 * Folds bytes and integers into one running hash, so the order of the add calls matters.
 */
#include "replay/Fnv.h"

namespace replay {

namespace {

constexpr std::uint64_t Prime = 0x100000001b3u;

} // namespace

void Fnv::add(std::string_view bytes)
{
    for (const char byte : bytes) {
        // Uncast, a signed char 0xff would flip all 64 bits.
        m_hash ^= static_cast<unsigned char>(byte);
        m_hash *= Prime;
    }
}

void Fnv::add(std::int64_t value)
{
    auto bits = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i, bits >>= 8) {
        m_hash ^= bits & 0xffu;
        m_hash *= Prime;
    }
}

} // namespace replay
