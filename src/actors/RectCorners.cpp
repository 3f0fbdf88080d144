#include "actors/RectCorners.h"

#include <cmath>
#include <numbers>

namespace zb {

namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;

}  // namespace

TCornerAngles CornerAnglesFor(int width, int height) {
    const double a = std::atan(static_cast<double>(height) / width) / kRadPerDeg;
    return {180.0 - a, a - 180.0, -a, a};
}

TQuad RectCorners(const Sprite& sprite, double angle, const TCornerAngles& cornerAngles) {
    const TPoint c = SpriteCentre(sprite);
    const double halfW = sprite.Width / 2.0;
    const double halfH = sprite.Height / 2.0;
    const double r = std::sqrt(halfH * halfH + halfW * halfW);
    TQuad corners{};
    for (size_t k = 0; k < corners.size(); ++k) {
        const double t = (angle + cornerAngles[k]) * kRadPerDeg;
        corners[k] = {c.X + r * std::cos(t), c.Y + r * std::sin(t)};
    }
    return corners;
}

}  // namespace zb
