#include "track/Geometry.h"

#include <algorithm>
#include <cmath>

namespace zb {

namespace {

constexpr double kDegPerRad = 57.29577951308232;
constexpr double kInsideSum = 355.0;

}  // namespace

bool PointInQuad(TPoint p, const TQuad& q) {
    std::array<TPoint, 4> u{};
    for (size_t k = 0; k < 4; ++k) {
        const double vx = q[k].X - p.X;
        const double vy = q[k].Y - p.Y;
        const double len = std::sqrt(vx * vx + vy * vy);
        // A point on a corner has no direction to it; it touches the outline, so it is inside.
        if (len == 0.0) return true;
        u[k] = {vx / len, vy / len};
    }
    double sum = 0.0;
    for (size_t k = 0; k < 4; ++k) {
        const TPoint& a = u[k];
        const TPoint& b = u[(k + 1) % 4];
        // Rounding can push the dot product of two unit vectors just past +-1.
        const double dot = std::clamp(a.X * b.X + a.Y * b.Y, -1.0, 1.0);
        sum += std::acos(dot) * kDegPerRad;
    }
    return sum >= kInsideSum;
}

bool PointInQuad(double px, double py, double ax, double ay, double bx, double by, double cx, double cy,
                 double dx, double dy) {
    return PointInQuad({px, py}, TQuad{{{ax, ay}, {bx, by}, {cx, cy}, {dx, dy}}});
}

bool QuadsOverlap(const TQuad& q1, const TQuad& q2) {
    for (const TPoint& p : q1)
        if (PointInQuad(p, q2)) return true;
    for (const TPoint& p : q2)
        if (PointInQuad(p, q1)) return true;
    return false;
}

TQuad SquareAround(double x, double y, double half) {
    return {{{x - half, y - half}, {x - half, y + half}, {x + half, y + half}, {x + half, y - half}}};
}

TPoint UnitVector(TPoint from, TPoint to) {
    const double dx = to.X - from.X;
    const double dy = to.Y - from.Y;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len == 0.0) return {0.0, 0.0};
    return {dx / len, dy / len};
}

}  // namespace zb
