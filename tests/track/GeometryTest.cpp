#include "track/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace zb {
namespace {

const TQuad kSquare{{{0, 0}, {0, 100}, {100, 100}, {100, 0}}};

// The square of side s centred at c, turned by `degrees`.
TQuad TurnedSquare(TPoint c, double side, double degrees) {
    TQuad q{};
    const double r = side / std::sqrt(2.0);
    for (int k = 0; k < 4; ++k) {
        const double a = (degrees + 45.0 + 90.0 * k) * std::numbers::pi / 180.0;
        q[static_cast<size_t>(k)] = {c.X + r * std::cos(a), c.Y + r * std::sin(a)};
    }
    return q;
}

TEST(PointInQuad, InsideOnTheOutlineAndOutside) {
    struct Case {
        TPoint p;
        bool inside;
        const char* what;
    };
    const Case cases[] = {
        {{50, 50}, true, "centre"},
        {{0, 50}, true, "on an edge"},
        {{100, 100}, true, "on a corner"},
        {{0, 0}, true, "on the first corner"},
        {{50, -1}, true, "just outside the middle of an edge: within the 5 degree margin"},
        {{50, -10}, false, "well outside an edge"},
        {{-1, -1}, false, "just outside a corner"},
        {{500, 500}, false, "far away"},
    };
    for (const Case& c : cases) EXPECT_EQ(PointInQuad(c.p, kSquare), c.inside) << c.what;
}

TEST(PointInQuad, DegenerateQuadsGiveAnAnswerNeverAFault) {
    const TQuad dot{{{5, 5}, {5, 5}, {5, 5}, {5, 5}}};
    EXPECT_FALSE(PointInQuad({0, 0}, dot));
    EXPECT_TRUE(PointInQuad({5, 5}, dot));

    const TQuad line{{{0, 0}, {0, 0}, {100, 0}, {100, 0}}};  // zero area, two edges of length 0
    EXPECT_FALSE(PointInQuad({50, 40}, line));
    EXPECT_TRUE(PointInQuad({50, 0}, line)) << "a point on the segment sees it as 360 degrees round";

    // On this slanted edge the two unit vectors' dot product rounds to just below -1.
    const TQuad slanted{{{0, 0}, {5, 1}, {5, 10}, {0, 10}}};
    EXPECT_TRUE(PointInQuad({2.5, 0.5}, slanted));
}

TEST(QuadsOverlap, CornersInsideCountCrossingsDoNot) {
    EXPECT_TRUE(QuadsOverlap(kSquare, kSquare));
    const TQuad poking{{{90, 90}, {90, 200}, {200, 200}, {200, 90}}};
    EXPECT_TRUE(QuadsOverlap(kSquare, poking)) << "a corner pokes in";
    EXPECT_TRUE(QuadsOverlap(poking, kSquare)) << "either order";

    const TQuad inside{{{40, 40}, {40, 60}, {60, 60}, {60, 40}}};
    EXPECT_TRUE(QuadsOverlap(inside, kSquare));
    EXPECT_TRUE(QuadsOverlap(kSquare, inside)) << "found from the second quad's corners";

    const TQuad apart{{{300, 0}, {300, 100}, {400, 100}, {400, 0}}};
    EXPECT_FALSE(QuadsOverlap(kSquare, apart));

    // Equal squares turned 45 degrees about the same centre cover each other's middle, but
    // no corner of either lies inside the other.
    const TQuad a = TurnedSquare({0, 0}, 100, 0);
    const TQuad b = TurnedSquare({0, 0}, 100, 45);
    EXPECT_FALSE(QuadsOverlap(a, b));

    const TQuad thinH{{{-100, -5}, {-100, 5}, {100, 5}, {100, -5}}};
    const TQuad thinV{{{-5, -100}, {-5, 100}, {5, 100}, {5, -100}}};
    EXPECT_FALSE(QuadsOverlap(thinH, thinV)) << "a thin cross has no corner inside";
}

TEST(UnitVector, CoincidentPointsGiveZero) {
    const TPoint u = UnitVector({3, 4}, {6, 8});
    EXPECT_DOUBLE_EQ(u.X, 0.6);
    EXPECT_DOUBLE_EQ(u.Y, 0.8);
    const TPoint z = UnitVector({3, 4}, {3, 4});
    EXPECT_EQ(z.X, 0.0);
    EXPECT_EQ(z.Y, 0.0);
}

}  // namespace
}  // namespace zb
