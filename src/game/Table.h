#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// A fixed table of N slots indexed from 1, like the game's tables of objects.
// An index outside 1..N is a programming error and throws std::out_of_range;
// callers keep their indices in range and never rely on the throw.
template<class T, std::size_t N>
class Table {
public:
    static constexpr std::int32_t size = static_cast<std::int32_t>(N);

    T& operator[](std::int32_t index) { return m_slots.at(static_cast<std::size_t>(index) - 1); }
    const T& operator[](std::int32_t index) const { return m_slots.at(static_cast<std::size_t>(index) - 1); }

    auto begin() { return m_slots.begin(); }
    auto end() { return m_slots.end(); }

private:
    std::array<T, N> m_slots {};
};
