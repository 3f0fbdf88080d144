/*
 * Works out the four corners of a sprite's rectangle turned about its centre, for the obstacle and
 * lap-line hit tests. CornerAnglesFor turns a width and height into the corners' directions at
 * rotation 0. RectCorners adds the rotation and keeps the resulting cos/sin pairs in the caller's
 * TCornerDirections, so they are worked out again only when the angle or the corner angles change.
 */
#include "actors/RectCorners.h"

#include <cmath>
#include <numbers>

namespace zb {

namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;

}  // namespace

TCornerAngles CornerAnglesFor(int width, int height) {
    // For 40x20, a = atan(0.5) ≈ 26.57 degrees, giving {153.43, -153.43, -26.57, 26.57}.
    const double a = std::atan(static_cast<double>(height) / width) / kRadPerDeg;
    return {180.0 - a, a - 180.0, -a, a};
}

TQuad RectCorners(const Sprite& sprite, double angle, const TCornerAngles& cornerAngles,
                  TCornerDirections& directions) {
    // A fresh TCornerDirections holds a NaN angle, and NaN never compares equal, so the first call
    // always fills the directions.
    if (!(angle == directions.angle && cornerAngles == directions.cornerAngles)) {
        for (size_t k = 0; k < directions.along.size(); ++k) {
            const double t = (angle + cornerAngles[k]) * kRadPerDeg;
            directions.along[k] = {std::cos(t), std::sin(t)};
        }
        directions.angle = angle;
        directions.cornerAngles = cornerAngles;
    }
    const TPoint c = SpriteCentre(sprite);
    const double halfW = sprite.Width / 2.0;
    const double halfH = sprite.Height / 2.0;
    // r is the half-diagonal, the same distance for all four corners. For 40x20 it is √(100 + 400)
    // ≈ 22.36.
    const double r = std::sqrt(halfH * halfH + halfW * halfW);
    TQuad corners{};
    for (size_t k = 0; k < corners.size(); ++k)
        corners[k] = {c.X + r * directions.along[k].X, c.Y + r * directions.along[k].Y};
    return corners;
}

}  // namespace zb
