#include "track/Geometry.h"

#include <algorithm>
#include <cmath>

namespace zb {

namespace {

constexpr double kDegPerRad = 57.29577951308232;
constexpr double kInsideSum = 355.0;

// The rule itself: the angles between the directions to consecutive corners, summed.
bool AngleSumReached(TPoint p, const TQuad& q) {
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

double Cross(TPoint o, TPoint a, TPoint b) { return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X); }

// +1 or -1 when the outline turns the same way at every corner (a convex quadrilateral), 0 when
// it does not (concave, crossed or degenerate).
int Turning(const TQuad& q) {
    int turning = 0;
    for (size_t k = 0; k < 4; ++k) {
        const double c = Cross(q[k], q[(k + 1) % 4], q[(k + 2) % 4]);
        const int sign = c > 0 ? 1 : (c < 0 ? -1 : 0);
        if (sign == 0 || (turning != 0 && sign != turning)) return 0;
        turning = sign;
    }
    return turning;
}

}  // namespace

// The angle sum costs four arc cosines, and collisions ask it thousands of times a frame, mostly
// about points nowhere near. Each of the four angles is at most the angle the bounding box spans
// from the point, so a point clear of the box by more than its larger side (a span under 88.75
// degrees) sums to less than 355 whatever the shape. For a convex quadrilateral more is known: a
// point inside or on the outline sums to 360 degrees; a point outside sums to twice the angle
// the quadrilateral spans from there, which stays under 355 degrees (a span under 177.5) once
// the point is clear of the box by a fortieth of its width plus height (177.5 needs a 91st of a
// side). Only the points left over take the sum itself.
bool PointInQuad(TPoint p, const TQuad& q) {
    double left = q[0].X, right = q[0].X, top = q[0].Y, bottom = q[0].Y;
    for (const TPoint& c : q) {
        left = std::min(left, c.X);
        right = std::max(right, c.X);
        top = std::min(top, c.Y);
        bottom = std::max(bottom, c.Y);
    }
    const auto clearOfBox = [&](double margin) {
        return p.X < left - margin || p.X > right + margin || p.Y < top - margin || p.Y > bottom + margin;
    };
    if (clearOfBox(std::max(right - left, bottom - top))) return false;
    const int turning = Turning(q);
    if (turning == 0) return AngleSumReached(p, q);
    bool inside = true;
    for (size_t k = 0; k < 4 && inside; ++k) inside = Cross(q[k], q[(k + 1) % 4], p) * turning >= 0;
    if (inside) return true;
    if (clearOfBox((right - left + bottom - top) / 40.0)) return false;
    return AngleSumReached(p, q);
}

bool PointInRect(TPoint p, double left, double top, double right, double bottom) {
    // PointInQuad's first test, on the same box: outside it by more than its larger side.
    const double margin = std::max(std::abs(right - left), std::abs(bottom - top));
    if (p.X < std::min(left, right) - margin || p.X > std::max(left, right) + margin ||
        p.Y < std::min(top, bottom) - margin || p.Y > std::max(top, bottom) + margin)
        return false;
    return PointInQuad(p, TQuad{{{left, top}, {left, bottom}, {right, bottom}, {right, top}}});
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
