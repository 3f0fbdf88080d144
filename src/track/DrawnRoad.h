#pragma once
// Where a road piece's picture shows asphalt or kerb. A piece is a 256 px square: a straight
// draws a 160 px band along its middle, a bend a quarter ring of the same width round one
// corner; the rest of the square is grass. The race's ground probes count the whole square
// as road, so this is what a player sees, not what the cars feel.
#include <optional>
#include <vector>

#include "track/TrackFile.h"

namespace zb {

constexpr int kRoadPieceSize = 256;
constexpr double kRoadHalfWidth = 80;
constexpr double kBendCentreRadius = kRoadPieceSize / 2.0;  // a bend's middle line round its corner

struct PieceCorner {
    double x = 0, y = 0;
};

// The corner a bend piece turns round, in piece-local pixels; nothing for other kinds.
std::optional<PieceCorner> BendCornerOf(int kind);
// Distance from a piece-local point to the middle line of a straight or bend piece; nothing
// for kinds that draw no road.
std::optional<double> DistanceToRoadMiddle(int kind, double x, double y);
// The piece-local point lies inside the piece on its drawn road.
bool OnDrawnPiece(int kind, double x, double y);

// The drawn road of a whole track, in track-file coordinates.
class DrawnRoad {
public:
    explicit DrawnRoad(const std::vector<TTrackItem>& items);
    bool Contains(double x, double y) const;

private:
    std::vector<TTrackItem> pieces_;
};

}  // namespace zb
