/*
 * Answers questions about one road cell from a table that pairs each of the six road kinds with
 * the two sides its road joins. From that table it tells which sides connect, which side a car
 * leaves by and whether the kind is a bend. Corner, centre-line distance and on-road tests are
 * passed on to the drawn-road helpers, converting between Vec and separate coordinates.
 */
#include "track/RoadCells.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zb::tracks {
namespace {

struct CellShape {
    int kind;
    Side a, b;
};

constexpr std::array<CellShape, 6> kShapes{{
    {road::Horizontal, Side::Left, Side::Right},
    {road::Vertical, Side::Up, Side::Down},
    {road::TopRight, Side::Up, Side::Right},
    {road::LeftTop, Side::Left, Side::Up},
    {road::LeftBottom, Side::Left, Side::Down},
    {road::RightBottom, Side::Right, Side::Down},
}};

// Linear search. A kind missing from the table, such as grass (0), gives null, which Joins and
// ExitSide treat as joining no side.
const CellShape* ShapeOf(int kind) {
    for (const CellShape& shape : kShapes)
        if (shape.kind == kind) return &shape;
    return nullptr;
}

}  // namespace

// Relies on the four bend kinds being numbered consecutively from 11 to 14.
bool IsBend(int kind) { return kind >= road::TopRight && kind <= road::RightBottom; }

bool Joins(int kind, Side side) {
    const CellShape* shape = ShapeOf(kind);
    return shape && (shape->a == side || shape->b == side);
}

std::optional<Side> ExitSide(int kind, Side entry) {
    const CellShape* shape = ShapeOf(kind);
    if (!shape) return std::nullopt;
    if (shape->a == entry) return shape->b;
    if (shape->b == entry) return shape->a;
    return std::nullopt;
}

Vec BendCorner(int kind) {
    const auto corner = BendCornerOf(kind);
    return corner ? Vec{corner->x, corner->y} : Vec{};
}

// A kind with no centre line gives a huge distance, so a caller taking a minimum passes over it.
double DistanceToCentreLine(int kind, Vec local) { return DistanceToRoadMiddle(kind, local.x, local.y).value_or(1e18); }

bool OnRoad(int kind, Vec local) { return OnDrawnPiece(kind, local.x, local.y); }

}  // namespace zb::tracks
