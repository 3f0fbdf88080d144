/*
 * Describes the six road cell kinds by the two sides each one joins and, for bends, the cell
 * corner that its arc turns round. Every query looks the kind up in the shape table; a kind not in
 * the table joins no side, has no exit and has a zero corner. OnRoad measures the distance from
 * the cell's centre line, which runs at kCell/2 across a straight and on a circle of kCentreRadius
 * round a bend's corner.
 */
#include "RoadCells.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zb::tracks {
namespace {

struct CellShape {
    int kind;
    Side a, b;
    Vec corner;  // bends only
};

constexpr std::array<CellShape, 6> kShapes{{
    {road::Horizontal, Side::Left, Side::Right, {}},
    {road::Vertical, Side::Up, Side::Down, {}},
    {road::TopRight, Side::Up, Side::Right, {kCell, 0}},
    {road::LeftTop, Side::Left, Side::Up, {0, 0}},
    {road::LeftBottom, Side::Left, Side::Down, {0, kCell}},
    {road::RightBottom, Side::Right, Side::Down, {kCell, kCell}},
}};

const CellShape* ShapeOf(int kind) {
    for (const CellShape& shape : kShapes)
        if (shape.kind == kind) return &shape;
    return nullptr;
}

}  // namespace

// Every kind whose value lies from TopRight through RightBottom counts as a bend.
bool IsBend(int kind) { return kind >= road::TopRight && kind <= road::RightBottom; }

bool Joins(int kind, Side side) {
    const CellShape* shape = ShapeOf(kind);
    return shape && (shape->a == side || shape->b == side);
}

// A cell is passed through from one joined side to the other: TopRight entered from Up leaves by
// Right. Entering from a side the kind does not join gives nothing.
std::optional<Side> ExitSide(int kind, Side entry) {
    const CellShape* shape = ShapeOf(kind);
    if (!shape) return std::nullopt;
    if (shape->a == entry) return shape->b;
    if (shape->b == entry) return shape->a;
    return std::nullopt;
}

Vec BendCorner(int kind) {
    const CellShape* shape = ShapeOf(kind);
    return shape ? shape->corner : Vec{};
}

double DistanceToCentreLine(int kind, Vec local) {
    // Example: on a horizontal cell, a point with local.y of kCell/2 is at distance 0.
    if (kind == road::Horizontal) return std::abs(local.y - kCell / 2.0);
    if (kind == road::Vertical) return std::abs(local.x - kCell / 2.0);
    const Vec corner = BendCorner(kind);
    return std::abs(std::hypot(local.x - corner.x, local.y - corner.y) - kCentreRadius);
}

bool OnRoad(int kind, Vec local) {
    // A point outside this cell's square is off its road, even if it lies on a neighbouring cell's
    // road.
    if (local.x < 0 || local.y < 0 || local.x >= kCell || local.y >= kCell) return false;
    return DistanceToCentreLine(kind, local) <= kRoadHalfWidth;
}

}  // namespace zb::tracks
