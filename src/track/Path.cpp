/*
 * Orders the path points by their Order key, then fills PathDistance with the running distance
 * from point 1 along the sorted path.
 */
#include "track/Path.h"

#include <cmath>
#include <utility>

namespace zb {

void PreparePath(RaceWorld& world) {
    auto& points = world.PathPoints;
    const int count = world.PathCount;
    // This selection sort covers PathPoints[1..count]; index 0 is never touched.
    for (int i = 1; i < count; ++i) {
        int smallest = i;
        for (int j = i + 1; j <= count; ++j)
            if (points[static_cast<size_t>(j)].Order < points[static_cast<size_t>(smallest)].Order) smallest = j;
        if (smallest != i) std::swap(points[static_cast<size_t>(i)], points[static_cast<size_t>(smallest)]);
    }
    // PathDistance[count] ends at the last point; the stretch from it back to point 1 is not
    // added.
    world.PathDistance[1] = 0;
    for (int i = 2; i <= count; ++i) {
        const TPathPoint& a = points[static_cast<size_t>(i - 1)];
        const TPathPoint& b = points[static_cast<size_t>(i)];
        // Pixel lengths are divided by 10: a segment from (0,0) to (30,40) is 50 pixels long and
        // adds 5.0 to the distance before it.
        world.PathDistance[static_cast<size_t>(i)] =
            std::hypot(b.X - a.X, b.Y - a.Y) / 10.0 + world.PathDistance[static_cast<size_t>(i - 1)];
    }
}

}  // namespace zb
