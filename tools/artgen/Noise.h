#pragma once

#include <cstdint>

// Smooth value noise on the plane, the same for the same seed.
class Noise {
public:
    explicit Noise(std::uint32_t seed)
        : m_seed(seed)
    {
    }

    // In [0, 1], changing smoothly over about one unit.
    double at(double x, double y) const;
    // Several octaves added up (fractal noise), in [0, 1].
    double fractal(double x, double y, int octaves) const;

private:
    double lattice(std::int32_t x, std::int32_t y) const;

    std::uint32_t m_seed;
};
