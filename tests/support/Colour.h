#pragma once
// Colour measures for tests of the built pictures: hue, and contrast as the WCAG defines it.
#include <algorithm>
#include <array>
#include <cmath>

#include "support/BuiltPictures.h"

namespace zb::test {

// Hue in degrees (0..360), or a negative value for greys.
inline double Hue(Rgba c) {
    const double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b}), range = hi - lo;
    if (hi <= 0 || range / hi < 0.35) return -1;
    double h = hi == r ? (g - b) / range : hi == g ? 2 + (b - r) / range : 4 + (r - g) / range;
    h *= 60;
    return h < 0 ? h + 360 : h;
}

inline double HueDistance(double a, double b) {
    const double d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

// The most common hue of the coloured, opaque pixels of a tile, to 10 degrees.
inline double DominantHue(const BuiltTile& tile) {
    std::array<int, 36> count{};
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x) {
            const Rgba c = tile.at(x, y);
            const double h = c.a > 200 ? Hue(c) : -1;
            if (h >= 0) ++count[static_cast<size_t>(h / 10) % 36];
        }
    return 10.0 * (std::max_element(count.begin(), count.end()) - count.begin()) + 5;
}

inline double Luminance(Rgba c) {
    auto channel = [](uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

inline double Contrast(Rgba a, Rgba b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `top` laid over `under` with its alpha.
inline Rgba Over(Rgba top, Rgba under) {
    const double a = top.a / 255.0;
    auto mix = [a](uint8_t t, uint8_t u) { return static_cast<uint8_t>(std::lround(t * a + u * (1 - a))); };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 255};
}

}  // namespace zb::test
