/*
 * Measures how far a car has come along the sorted path and ranks cars by that measure.
 * LapDistanceAt projects the car onto the segment after its nearest path point and adds that
 * point's PathDistance. RaceProgress adds whole laps on top. The position functions count cars
 * with strictly greater progress in the EnemyProgress and PlayerProgress tables.
 */
#include "track/Progress.h"

#include <algorithm>
#include <cmath>

namespace zb {

namespace {

// This is the starting best distance; a point must be nearer than this to replace point 1 as the
// answer.
constexpr double kFarAway = 6000000.0;
// Segments whose X (or Y) ends differ by less than this are treated as vertical (or horizontal),
// which avoids dividing by a near-zero difference.
constexpr double kAxisTolerance = 0.01;

bool Between(double v, double a, double b) { return std::min(a, b) <= v && v <= std::max(a, b); }

int NearestPathPoint(const RaceWorld& world, TPoint c) {
    int nearest = 1;
    double best = kFarAway;
    for (int i = 1; i <= world.PathCount; ++i) {
        const TPathPoint& p = world.PathPoints[static_cast<size_t>(i)];
        const double d = std::hypot(c.X - p.X, c.Y - p.Y);
        if (d < best) {
            nearest = i;
            best = d;
        }
    }
    return nearest;
}

}  // namespace

double LapDistanceAt(const RaceWorld& world, TPoint c) {
    const int a = NearestPathPoint(world, c);
    const TPathPoint& p = world.PathPoints[static_cast<size_t>(a)];
    // The nearest point's segment runs to the next point, and from the last point back to point 1.
    const TPathPoint& n = world.PathPoints[static_cast<size_t>(a < world.PathCount ? a + 1 : 1)];

    TPoint foot{};
    bool ahead = false;
    if (std::abs(n.X - p.X) < kAxisTolerance) {
        foot = {p.X, c.Y};
        ahead = Between(c.Y, p.Y, n.Y);
    } else if (std::abs(n.Y - p.Y) < kAxisTolerance) {
        foot = {c.X, p.Y};
        ahead = Between(c.X, p.X, n.X);
    } else {
        // m is the segment's slope and k the slope at right angles to it (k = -1/m).
        const double m = (n.Y - p.Y) / (n.X - p.X);
        const double k = (p.X - n.X) / (n.Y - p.Y);
        // This is where the segment's line meets the line through c with slope k, which is the
        // foot of the perpendicular from c.
        foot.X = (k * c.X - m * p.X + p.Y - c.Y) / (k - m);
        foot.Y = m * foot.X - m * p.X + p.Y;
        // When the foot lies outside the segment, ahead is false and the foot's distance is
        // subtracted from p's PathDistance.
        ahead = Between(foot.X, p.X, n.X) && Between(foot.Y, p.Y, n.Y);
    }
    const double sign = ahead ? 1.0 : -1.0;
    return std::hypot(foot.X - p.X, foot.Y - p.Y) * sign / 10.0 + world.PathDistance[static_cast<size_t>(a)];
}

double RaceProgress(const RaceWorld& world, int lap, double lapDistance) {
    // Laps are counted from one: with a path length of 200, lap 1 at distance 30 gives 2 * 200 +
    // 30 = 430.
    return (lap + 1) * world.PathDistance[static_cast<size_t>(world.PathCount)] + lapDistance;
}

int PlayerRacePosition(const RaceWorld& world) {
    int ahead = 0;
    for (int i = 0; i < world.EnemyCount; ++i)
        if (world.EnemyProgress[static_cast<size_t>(i)] > world.PlayerProgress) ++ahead;
    return 1 + ahead;
}

int EnemyRacePosition(const RaceWorld& world, int number) {
    const double mine = world.EnemyProgress[static_cast<size_t>(number)];
    int ahead = 0;
    // With a single enemy the only car in the table is this one, so the loop is skipped.
    if (world.EnemyCount != 1) {
        for (int j = 0; j < world.EnemyCount; ++j)
            if (j != number && world.EnemyProgress[static_cast<size_t>(j)] > mine) ++ahead;
    }
    if (world.PlayerProgress > mine) ++ahead;
    return 1 + ahead;
}

}  // namespace zb
