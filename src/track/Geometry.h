#pragma once
// Point-in-quadrilateral and quadrilateral overlap: the only collision tests of a race.
#include <array>

namespace zb {

struct TPoint {
    double X = 0, Y = 0;
};

// Four corners in order around the outline (either direction).
using TQuad = std::array<TPoint, 4>;

// True when the corner angles seen from P sum to 355 degrees or more: inside, on an edge,
// on a corner, or just outside an edge.
bool PointInQuad(TPoint p, const TQuad& q);
// PointInQuad for the axis-aligned rectangle with corners (left, top), (left, bottom),
// (right, bottom), (right, top), answering far points without building the quadrilateral.
bool PointInRect(TPoint p, double left, double top, double right, double bottom);

// True when a corner of either quadrilateral lies inside the other (Q1's corners first).
bool QuadsOverlap(const TQuad& q1, const TQuad& q2);

// The axis-aligned square of half side `half` around a point, as a quadrilateral.
TQuad SquareAround(double x, double y, double half);

// Unit vector from `from` to `to`; (0, 0) when the two points coincide.
TPoint UnitVector(TPoint from, TPoint to);

}  // namespace zb
