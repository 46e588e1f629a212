#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

// A fixed table of N slots indexed from 1, like the game's tables of objects.
// An index outside 1..N is a programming error and throws std::out_of_range;
// callers keep their indices in range and never rely on the throw.
template<class T, std::size_t N>
class Table {
public:
    static constexpr std::int32_t size = static_cast<std::int32_t>(N);

    T& operator[](std::int32_t index) { return m_slots.at(static_cast<std::size_t>(index) - 1); }
    const T& operator[](std::int32_t index) const { return m_slots.at(static_cast<std::size_t>(index) - 1); }

    // The index of a slot of this table, or 0 for anything else.
    std::int32_t indexOf(const T& slot) const
    {
        const std::less<const T*> below;
        if (below(&slot, m_slots.data()) || !below(&slot, m_slots.data() + N))
            return 0;
        return static_cast<std::int32_t>(&slot - m_slots.data()) + 1;
    }

    auto begin() { return m_slots.begin(); }
    auto end() { return m_slots.end(); }

private:
    std::array<T, N> m_slots {};
};
