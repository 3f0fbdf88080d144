/*
 * Tests whether a point falls on the asphalt a road piece draws. Straights are tested by distance
 * from the piece's middle line, bends by distance from a quarter circle round their corner.
 * DrawnRoad keeps only a track's road-part items and asks each piece in turn, with the point
 * shifted into that piece's local pixels.
 */
#include "track/DrawnRoad.h"

#include <array>
#include <cmath>

namespace zb {
namespace {

constexpr int kHorizontal = 1, kVertical = 2;

struct Bend {
    int kind;
    PieceCorner corner;
};
constexpr std::array<Bend, 4> kBends{{
    {11, {kRoadPieceSize, 0}},
    {12, {0, 0}},
    {13, {0, kRoadPieceSize}},
    {14, {kRoadPieceSize, kRoadPieceSize}},
}};

}  // namespace

std::optional<PieceCorner> BendCornerOf(int kind) {
    for (const Bend& bend : kBends)
        if (bend.kind == kind) return bend.corner;
    return std::nullopt;
}

std::optional<double> DistanceToRoadMiddle(int kind, double x, double y) {
    if (kind == kHorizontal) return std::abs(y - kRoadPieceSize / 2.0);
    if (kind == kVertical) return std::abs(x - kRoadPieceSize / 2.0);
    const auto corner = BendCornerOf(kind);
    if (!corner) return std::nullopt;
    // Example: kind 12 turns round (0, 0), so the point (128, 0) lies 128 from it, right on the
    // middle line, at distance 0.
    return std::abs(std::hypot(x - corner->x, y - corner->y) - kBendCentreRadius);
}

bool OnDrawnPiece(int kind, double x, double y) {
    // The square test comes first because a bend's ring, measured round its corner, also reaches
    // past the piece's own square.
    if (x < 0 || y < 0 || x >= kRoadPieceSize || y >= kRoadPieceSize) return false;
    const auto distance = DistanceToRoadMiddle(kind, x, y);
    return distance && *distance <= kRoadHalfWidth;
}

DrawnRoad::DrawnRoad(const std::vector<TTrackItem>& items) {
    for (const TTrackItem& item : items)
        if (item.Kind >= trackkind::FirstRoadPart && item.Kind <= trackkind::LastRoadPart) pieces_.push_back(item);
}

bool DrawnRoad::Contains(double x, double y) const {
    for (const TTrackItem& piece : pieces_)
        if (OnDrawnPiece(piece.Kind, x - piece.X, y - piece.Y)) return true;
    return false;
}

}  // namespace zb
