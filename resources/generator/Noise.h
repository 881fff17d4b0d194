/*
 * Pure inline functions turn integer lattice coordinates and a seed into repeatable pseudo-random
 * values, then build smooth value noise and fractal sums from them. Two helpers mix and scale
 * packed RGB colours with clamping. Callers pass different seeds to get unrelated patterns from
 * the same coordinates.
 */
#pragma once

// Deterministic noise for the textures, so every build draws the same pictures.

#include <QColor>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace art {

inline uint32_t hash(int x, int y, uint32_t seed = 0)
{
    // Unsigned arithmetic wraps modulo 2^32, so negative coordinates cast to uint32_t still hash
    // without overflow.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// A pseudo-random value in [0, 1) for a lattice point.
inline double random01(int x, int y, uint32_t seed = 0)
{
    // Keeps the low 24 bits and divides by 2^24, so the largest result is 0xffffff / 0x1000000,
    // just under 1.
    return (hash(x, y, seed) & 0xffffff) / double(0x1000000);
}

inline double smooth(double t)
{
    return t * t * (3 - 2 * t);
}

// Value noise in [0, 1), smooth between lattice points.
inline double valueNoise(double x, double y, uint32_t seed = 0)
{
    const int x0 = int(std::floor(x));
    const int y0 = int(std::floor(y));
    // The smoothstep curve has zero slope at 0 and 1, so the bilinear blend below has no visible
    // creases at lattice lines.
    const double fx = smooth(x - x0);
    const double fy = smooth(y - y0);
    const double a = random01(x0, y0, seed);
    const double b = random01(x0 + 1, y0, seed);
    const double c = random01(x0, y0 + 1, seed);
    const double d = random01(x0 + 1, y0 + 1, seed);
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

// Fractal noise of a few octaves, in about [0, 1).
inline double fbm(double x, double y, uint32_t seed = 0, int octaves = 4)
{
    double sum = 0;
    double amplitude = 0.5;
    double total = 0;
    for (int i = 0; i < octaves; ++i) {
        // Each octave gets its own seed offset, so the finer layers do not repeat the coarse one.
        sum += amplitude * valueNoise(x, y, seed + uint32_t(i) * 101u);
        total += amplitude;
        x *= 2.03;
        y *= 2.03;
        amplitude *= 0.5;
    }
    // Dividing by the summed amplitudes brings the result back to [0, 1). With the default 4
    // octaves the total is 0.9375.
    return sum / total;
}

inline double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

inline QRgb mixRgb(QColor a, QColor b, double t)
{
    t = clamp01(t);
    return qRgb(int(a.red() + (b.red() - a.red()) * t), int(a.green() + (b.green() - a.green()) * t),
                int(a.blue() + (b.blue() - a.blue()) * t));
}

inline QRgb scaleRgb(QRgb c, double f)
{
    // Truncates, then clamps, so a factor above 1 saturates at 255 instead of wrapping.
    auto ch = [f](int v) { return std::clamp(int(v * f), 0, 255); };
    return qRgb(ch(qRed(c)), ch(qGreen(c)), ch(qBlue(c)));
}

} // namespace art
