#pragma once
// Small angle helpers shared by the car classes.
#include <cmath>
#include <numbers>

#include "track/Geometry.h"

namespace zb {

constexpr double kCarRadPerDeg = std::numbers::pi / 180.0;
constexpr double kCarDegPerRad = 180.0 / std::numbers::pi;

// Unit vector along an angle in degrees (clockwise on screen).
inline TPoint Along(double degrees) {
    const double a = degrees * kCarRadPerDeg;
    return {std::cos(a), std::sin(a)};
}

// Velocity of a car: speed along its travel direction.
inline TPoint Velocity(double speed, double direction) {
    const TPoint u = Along(direction);
    return {u.X * speed, u.Y * speed};
}

// Push of a contact along a unit vector n, weighted per axis by a travel unit vector u:
// between one and two times n on each axis.
inline TPoint ContactPush(TPoint u, TPoint n) {
    return {(std::abs(u.X / 2.0) + 0.5) * 2.0 * n.X, (std::abs(u.Y / 2.0) + 0.5) * 2.0 * n.Y};
}

// Turn of a contact: +1.5 degrees when the other car's velocity lies clockwise of ours,
// -1.5 when anticlockwise, nothing when parallel or either stands.
inline double ContactTurn(TPoint mine, TPoint other) {
    const double c = mine.X * other.Y - mine.Y * other.X;
    if (c > 0) return 1.5;
    if (c < 0) return -1.5;
    return 0.0;
}

inline double Distance(TPoint a, TPoint b) { return std::hypot(a.X - b.X, a.Y - b.Y); }

// Distance(a, b) < gate, answered without the distance when one axis alone is clearly farther
// (most pairs a frame asks about are far apart). The margin of one pixel is far above the
// rounding of the distance, so the answer is the distance's own.
inline bool CloserThan(TPoint a, TPoint b, double gate) {
    const double margin = gate + 1.0;
    if (std::abs(a.X - b.X) > margin || std::abs(a.Y - b.Y) > margin) return false;
    return Distance(a, b) < gate;
}

}  // namespace zb
