#pragma once
// The shape of the road inside one 256x256 cell, for the compiler's checks and the renderers.
// The road is 160 px wide and centred; a bend is a quarter ring round one corner of its cell.
#include <optional>

#include "track/DrawnRoad.h"

namespace zb::tracks {

constexpr int kCell = kRoadPieceSize;
using zb::kRoadHalfWidth;
constexpr double kCentreRadius = kBendCentreRadius;  // a bend's centre line round its corner

enum class Side { Left, Right, Up, Down };

struct Vec {
    double x = 0, y = 0;
};

// Road kinds of the track file: 1 runs left-right, 2 up-down, 11..14 the four bends.
namespace road {
constexpr int Horizontal = 1;
constexpr int Vertical = 2;
constexpr int TopRight = 11;
constexpr int LeftTop = 12;
constexpr int LeftBottom = 13;
constexpr int RightBottom = 14;
}  // namespace road

bool IsBend(int kind);
bool Joins(int kind, Side side);
// The side a car leaves by when it enters the cell through `entry`; nothing when it cannot enter.
std::optional<Side> ExitSide(int kind, Side entry);
// The corner a bend turns round, in cell-local pixels.
Vec BendCorner(int kind);
// Distance from a cell-local point to the road's centre line in that cell.
double DistanceToCentreLine(int kind, Vec local);
bool OnRoad(int kind, Vec local);

}  // namespace zb::tracks
