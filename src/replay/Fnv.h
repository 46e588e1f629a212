#pragma once

#include <cstdint>
#include <string_view>

namespace replay {

// FNV-1a, 64 bits: a hash to tell files and worlds apart, not to guard them.
class Fnv {
public:
    void add(std::string_view bytes);
    // The value's 8 bytes, lowest first, whatever the machine's order.
    void add(std::int64_t value);
    std::uint64_t value() const { return m_hash; }

private:
    std::uint64_t m_hash = 0xcbf29ce484222325u;
};

} // namespace replay
