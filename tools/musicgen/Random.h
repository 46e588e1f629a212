#pragma once

#include <cstdint>

// A small deterministic generator (xorshift32): the same seed, the same music.
class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed ? seed : 1) { }

    std::uint32_t next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // 0 .. count-1
    int below(int count) { return static_cast<int>(next() % static_cast<std::uint32_t>(count)); }
    bool chance(double probability) { return next() < probability * 4294967296.0; }

private:
    std::uint32_t state_;
};
