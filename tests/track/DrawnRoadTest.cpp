#include "track/DrawnRoad.h"

#include <gtest/gtest.h>

namespace zb {
namespace {

struct GroundCase {
    const char* where;
    double x, y;  // track-file pixels
    bool road;
};

// A straight at (0,0) running left-right and, right of it, the bend at (256,0) that joins
// left and bottom (kind 13: a quarter ring round its bottom-left corner, (256,256)).
TEST(DrawnRoad, AsphaltAndKerbsAreRoadTheGrassCornersOfThePiecesAreNot) {
    const DrawnRoad road({{0, 0, 1, 0, 0}, {0, 256, 13, 0, 0}, {100, 900, 20, 0, 1}});
    const GroundCase cases[] = {
        {"straight, middle", 128, 128, true},
        {"straight, on the kerb", 128, 128 - 79, true},
        {"straight, grass verge", 128, 30, false},
        {"bend, middle line", 256 + 90.5, 256 - 90.5, true},
        {"bend, outer grass corner", 256 + 250, 5, false},
        {"bend, inner grass corner", 256 + 10, 250, false},
        {"bend, just inside the outer kerb", 256 + 200, 256 - 40, true},
        {"off every piece", 700, 700, false},
        {"an obstacle is no road", 900, 100, false},
    };
    for (const GroundCase& c : cases) EXPECT_EQ(road.Contains(c.x, c.y), c.road) << c.where;
}

}  // namespace
}  // namespace zb
