/*
 * Makes repeatable noise from 0 to 1: lattice hashes whole coordinates with the seed, at blends
 * the four surrounding corners, and fractal sums ever finer, weaker layers.
 */
#include "Noise.h"

#include <cmath>

namespace {

// The slope is zero at 0 and 1, so neighbouring cells meet without a crease.
double smooth(double t) { return t * t * (3.0 - 2.0 * t); }

} // namespace

double Noise::lattice(std::int32_t x, std::int32_t y) const
{
    std::uint32_t h = m_seed ^ (static_cast<std::uint32_t>(x) * 0x8DA6B343u) ^ (static_cast<std::uint32_t>(y) * 0xD8163841u);
    h = (h ^ (h >> 13)) * 0x5BD1E995u;
    h ^= h >> 15;
    return static_cast<double>(h & 0xFFFFFFu) / static_cast<double>(0xFFFFFFu);
}

double Noise::at(double x, double y) const
{
    // Rounding down keeps negative positions right: -0.3 lies in cell -1 at 0.7.
    double fx = std::floor(x);
    double fy = std::floor(y);
    auto ix = static_cast<std::int32_t>(fx);
    auto iy = static_cast<std::int32_t>(fy);
    double tx = smooth(x - fx);
    double ty = smooth(y - fy);
    double top = lattice(ix, iy) + (lattice(ix + 1, iy) - lattice(ix, iy)) * tx;
    double bottom = lattice(ix, iy + 1) + (lattice(ix + 1, iy + 1) - lattice(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

double Noise::fractal(double x, double y, int octaves) const
{
    double sum = 0.0;
    double weight = 0.5;
    double total = 0.0;
    for (int i = 0; i < octaves; ++i) {
        // Each octave is shifted so that the lattices do not line up.
        sum += weight * at(x + i * 17.31, y - i * 9.73);
        total += weight;
        weight *= 0.5;
        x *= 2.03;
        y *= 2.03;
    }
    // Four octaves weigh 0.9375 together; dividing restores the full range. At least one octave is
    // needed.
    return sum / total;
}
