/*
 * Tests the point-in-quadrilateral, quad-overlap and unit-vector helpers. PointInQuad is checked
 * on fixed cases and on degenerate shapes. It is also checked against AngleSumRule, a reference
 * that adds up the angles adjacent corners span as seen from the point. That comparison runs over
 * a grid, a far ring and points straddling each edge of nine shapes. The QuadsOverlap cases show
 * overlap decided by corners lying inside the other quad, so shapes that cross with no corner
 * inside do not count.
 */
#include "track/Geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <numbers>

namespace zb {
namespace {

// The corners go round a 100 x 100 square at the origin.
const TQuad kSquare{{{0, 0}, {0, 100}, {100, 100}, {100, 0}}};

// The square of side s centred at c, turned by `degrees`.
TQuad TurnedSquare(TPoint c, double side, double degrees) {
    TQuad q{};
    // r is the distance from the centre to a corner, side / sqrt(2). For side 100 it is about
    // 70.71.
    const double r = side / std::sqrt(2.0);
    for (int k = 0; k < 4; ++k) {
        // Adding 45 degrees places the corners on the diagonals. With 0 degrees and side 100 the
        // corners come out at (±50, ±50), an upright square.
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
    // From (50, -1) the near edge spans about 177.7 degrees. The other three edges add about as
    // much again, roughly 355.4 in all, which clears 355. From (50, -10) the total is only about
    // 315.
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
    // The dot test checks that a quad whose four corners coincide is answered without failing.
    EXPECT_FALSE(PointInQuad({0, 0}, dot));
    // A point on a corner counts as inside, even when every corner is that same point.
    EXPECT_TRUE(PointInQuad({5, 5}, dot));

    const TQuad line{{{0, 0}, {0, 0}, {100, 0}, {100, 0}}};  // zero area, two edges of length 0
    EXPECT_FALSE(PointInQuad({50, 40}, line));
    EXPECT_TRUE(PointInQuad({50, 0}, line)) << "a point on the segment sees it as 360 degrees round";

    // On this slanted edge the two unit vectors' dot product rounds to just below -1.
    const TQuad slanted{{{0, 0}, {5, 1}, {5, 10}, {0, 10}}};
    EXPECT_TRUE(PointInQuad({2.5, 0.5}, slanted));
}

// The rule as first written, four arc cosines for every question: the shortcuts must agree
// with it on every point, just outside an edge included.
bool AngleSumRule(TPoint p, const TQuad& q) {
    std::array<TPoint, 4> u{};
    for (size_t k = 0; k < 4; ++k) {
        const double vx = q[k].X - p.X, vy = q[k].Y - p.Y;
        const double len = std::sqrt(vx * vx + vy * vy);
        // A point on a corner counts as inside at once, before any division by its zero length.
        if (len == 0.0) return true;
        u[k] = {vx / len, vy / len};
    }
    double sum = 0;
    for (size_t k = 0; k < 4; ++k) {
        const TPoint& a = u[k];
        const TPoint& b = u[(k + 1) % 4];
        // The clamp keeps acos in its domain when rounding pushes a dot product just past ±1.
        // 57.29577951308232 is 180 / π, which converts radians to degrees.
        sum += std::acos(std::clamp(a.X * b.X + a.Y * b.Y, -1.0, 1.0)) * 57.29577951308232;
    }
    // A point inside sums to 360 degrees. Accepting 355 gives the 5 degree margin just outside the
    // edges.
    return sum >= 355.0;
}

TEST(PointInQuad, AgreesWithTheAngleSumEverywhereNearAndFar) {
    const TQuad shapes[] = {
        kSquare,
        TurnedSquare({300, -40}, 46, 33.7),                              // a car
        TurnedSquare({0, 0}, 256, 90.0),                                 // a road piece
        {{{0, 0}, {300, 20}, {260, 180}, {-30, 150}}},                   // convex, uneven
        {{{0, 0}, {0, 100}, {100, 100}, {100, 0}}},                      // the other way round
        {{{-40, 10}, {-40, 30}, {216, 30}, {216, 10}}},                  // a long wall
        {{{0, 0}, {100, 0}, {20, 20}, {0, 100}}},                        // concave
        {{{0, 0}, {100, 100}, {100, 0}, {0, 100}}},                      // crossed
        {{{0, 0}, {0, 0}, {100, 0}, {100, 0}}},                          // flat
    };
    int points = 0, inside = 0;
    for (const TQuad& q : shapes) {
        // This is the bounding box of the four corners.
        double left = q[0].X, right = q[0].X, top = q[0].Y, bottom = q[0].Y;
        for (const TPoint& c : q) {
            left = std::min(left, c.X), right = std::max(right, c.X);
            top = std::min(top, c.Y), bottom = std::max(bottom, c.Y);
        }
        const double w = right - left, h = bottom - top;
        // A fine grid over twice the box, plus points straddling every edge and corner.
        std::vector<TPoint> probes;
        // A 121 x 121 grid whose steps of w / 60 and h / 60 reach a full box width and height from
        // the centre. Each probe is also nudged by the other index, so no row or column is exactly
        // straight.
        for (int i = -60; i <= 60; ++i)
            for (int j = -60; j <= 60; ++j)
                probes.push_back({left + w / 2 + i * w / 60.0 + 0.013 * j, top + h / 2 + j * h / 60.0 + 0.007 * i});
        for (int i = 0; i < 64; ++i) {  // far round, where only the box decides
            // There are 64 angles in steps of π / 32 round the full circle, at radii from 0.6 to
            // 2.1 times (w + h + 1).
            const double a = i * std::numbers::pi / 32, r = (0.6 + i % 4 * 0.5) * (w + h + 1);
            probes.push_back({left + w / 2 + r * std::cos(a), top + h / 2 + r * std::sin(a)});
        }
        for (size_t k = 0; k < 4; ++k) {
            const TPoint a = q[k], b = q[(k + 1) % 4];
            const double len = std::hypot(b.X - a.X, b.Y - a.Y);
            // A zero-length edge has no direction, so it gets no normal and no probes.
            if (len == 0) continue;
            // The unit normal is (dy, -dx) / len. t moves along the edge and d moves across it,
            // with both signs of d used. The values near 1 to 3 sample the margin.
            const TPoint normal{(b.Y - a.Y) / len, -(b.X - a.X) / len};
            for (const double t : {0.0, 1e-9, 0.01, 0.25, 0.5, 0.9, 1.0})
                for (const double d : {-20.0, -3.0, -1.0, -1e-9, 0.0, 1e-9, 0.1, 0.5, 1.0, 1.5, 2.0, 2.8, 3.0, 4.0, 8.0})
                    probes.push_back({a.X + (b.X - a.X) * t + normal.X * d, a.Y + (b.Y - a.Y) * t + normal.Y * d});
        }
        for (const TPoint& p : probes) {
            const bool expected = AngleSumRule(p, q);
            // ASSERT stops at the first disagreement and prints that point.
            ASSERT_EQ(PointInQuad(p, q), expected) << "(" << p.X << ", " << p.Y << ")";
            ++points;
            inside += expected ? 1 : 0;
        }
    }
    // More than a tenth of the probes must be inside, so the comparison is not dominated by
    // outside points.
    EXPECT_GT(inside, points / 10) << "the probes cover both answers";
}

TEST(QuadsOverlap, CornersInsideCountCrossingsDoNot) {
    // Identical squares: each corner lies on the other square's outline, which counts as inside.
    EXPECT_TRUE(QuadsOverlap(kSquare, kSquare));
    const TQuad poking{{{90, 90}, {90, 200}, {200, 200}, {200, 90}}};
    EXPECT_TRUE(QuadsOverlap(kSquare, poking)) << "a corner pokes in";
    EXPECT_TRUE(QuadsOverlap(poking, kSquare)) << "either order";

    const TQuad inside{{{40, 40}, {40, 60}, {60, 60}, {60, 40}}};
    EXPECT_TRUE(QuadsOverlap(inside, kSquare));
    // None of the big square's corners lies inside the small one. Overlap is found only because
    // the second quad's corners lie inside the first.
    EXPECT_TRUE(QuadsOverlap(kSquare, inside)) << "found from the second quad's corners";

    const TQuad apart{{{300, 0}, {300, 100}, {400, 100}, {400, 0}}};
    EXPECT_FALSE(QuadsOverlap(kSquare, apart));

    // Equal squares turned 45 degrees about the same centre cover each other's middle, but
    // no corner of either lies inside the other.
    const TQuad a = TurnedSquare({0, 0}, 100, 0);
    const TQuad b = TurnedSquare({0, 0}, 100, 45);
    EXPECT_FALSE(QuadsOverlap(a, b));

    // Each bar's corners, such as (-100, -5), lie far outside the other bar, even though the bars
    // cross at the middle.
    const TQuad thinH{{{-100, -5}, {-100, 5}, {100, 5}, {100, -5}}};
    const TQuad thinV{{{-5, -100}, {-5, 100}, {5, 100}, {5, -100}}};
    EXPECT_FALSE(QuadsOverlap(thinH, thinV)) << "a thin cross has no corner inside";
}

TEST(UnitVector, CoincidentPointsGiveZero) {
    // The difference (3, 4) has length 5, which gives (0.6, 0.8).
    const TPoint u = UnitVector({3, 4}, {6, 8});
    EXPECT_DOUBLE_EQ(u.X, 0.6);
    EXPECT_DOUBLE_EQ(u.Y, 0.8);
    // Coincident points give the zero vector instead of a division by zero.
    const TPoint z = UnitVector({3, 4}, {3, 4});
    EXPECT_EQ(z.X, 0.0);
    EXPECT_EQ(z.Y, 0.0);
}

}  // namespace
}  // namespace zb
