/*
 * Checks the path-measuring helpers on small hand-made worlds. Path points are sorted by Order,
 * and each gets a running distance of a tenth of its pixel length. A car's lap distance comes from
 * projecting it onto a path segment. Race progress is built from the lap and the lap distance, and
 * race places from progress.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "track/Path.h"
#include "track/Progress.h"

namespace zb {
namespace {

RaceWorld WorldWithPath(std::initializer_list<TPathPoint> points) {
    RaceWorld world;
    // Points fill slots from 1 up, leaving slot 0 unused, and PathCount counts them before
    // PreparePath sorts and measures.
    for (const TPathPoint& p : points) world.PathPoints[static_cast<size_t>(++world.PathCount)] = p;
    PreparePath(world);
    return world;
}

TEST(PreparePath, SortsByOrderAndMeasuresInTenths) {
    // Each point is X, Y, Order and Mark. Distances are a tenth of the pixel length, so 100-pixel
    // sides measure 10.
    const RaceWorld world = WorldWithPath({{100, 100, 3, 0}, {0, 0, 1, 7}, {100, 0, 2, 0}, {0, 100, 4, 0}});
    ASSERT_EQ(world.PathCount, 4);
    const double expectedX[] = {0, 100, 100, 0};
    const double expectedDistance[] = {0, 10, 20, 30};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(world.PathPoints[static_cast<size_t>(i)].Order, i);
        EXPECT_EQ(world.PathPoints[static_cast<size_t>(i)].X, expectedX[i - 1]);
        EXPECT_DOUBLE_EQ(world.PathDistance[static_cast<size_t>(i)], expectedDistance[i - 1]);
    }
    EXPECT_EQ(world.PathPoints[1].Mark, 7) << "the whole record moves with its Order";
}

TEST(PreparePath, EqualOrdersKeepTheirFileOrder) {
    // Three points share Order 1 and keep their given order, so the sort is stable.
    const RaceWorld world = WorldWithPath({{5, 0, 2, 0}, {1, 0, 1, 0}, {2, 0, 1, 0}, {3, 0, 1, 0}});
    const double expectedX[] = {1, 2, 3, 5};
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(world.PathPoints[static_cast<size_t>(i)].X, expectedX[i - 1]) << i;
}

TEST(LapDistance, MeasuresAlongTheSegmentFromTheNearestPoint) {
    // Square path, 100 px sides, driven clockwise on screen: distances 0, 10, 20, 30.
    const RaceWorld square = WorldWithPath({{0, 0, 1, 0}, {100, 0, 2, 0}, {100, 100, 3, 0}, {0, 100, 4, 0}});
    struct Case {
        TPoint centre;
        double lapDistance;
        const char* what;
    };
    // (97, 30) lies nearest point 2 at (100, 0), and its foot on the segment to point 3 is (100,
    // 30), giving 10 + 30 / 10 = 13. (10, 60) lies nearest point 4 and drops onto the closing
    // segment at (0, 60), 40 px on, giving 34. (100, -5) projects 5 px before point 2, giving 9.5.
    const Case cases[] = {
        {{100, 0}, 10, "centre exactly at a path point"},
        {{40, 3}, 4, "on a horizontal segment"},
        {{97, 30}, 13, "on a vertical segment"},
        {{10, 60}, 34, "last point nearest: segment back to point 1"},
        {{100, -5}, 9.5, "behind the nearest point counts back from it"},
        {{-5, 0}, -0.5, "behind point 1"},
    };
    for (const Case& c : cases) EXPECT_NEAR(LapDistanceAt(square, c.centre), c.lapDistance, 1e-9) << c.what;

    const RaceWorld diagonal = WorldWithPath({{0, 0, 1, 0}, {100, 100, 2, 0}, {200, 0, 3, 0}});
    EXPECT_NEAR(LapDistanceAt(diagonal, {30, 10}), 2.0 * std::sqrt(200.0) / 10.0, 1e-9) << "foot at (20, 20)";
    EXPECT_NEAR(LapDistanceAt(diagonal, {-10, 0}), -std::sqrt(50.0) / 10.0, 1e-9) << "foot at (-5, -5), behind";
}

TEST(LapDistance, CoincidentPathPointsStayFinite) {
    const RaceWorld single = WorldWithPath({{50, 50, 1, 0}});
    // A lone point 30 px off still gives a finite -3.
    EXPECT_NEAR(LapDistanceAt(single, {50, 80}), -3.0, 1e-9);
    const RaceWorld doubled = WorldWithPath({{50, 50, 1, 0}, {50, 50, 2, 0}, {150, 50, 3, 0}});
    EXPECT_TRUE(std::isfinite(LapDistanceAt(doubled, {60, 70})));
}

TEST(RaceProgress, CountsTheLapBeforeTheFirstCrossing) {
    const RaceWorld square = WorldWithPath({{0, 0, 1, 0}, {100, 0, 2, 0}, {100, 100, 3, 0}, {0, 100, 4, 0}});
    // Each lap adds the last point's distance, 30, and lap 0 already counts one. So lap 0 gives 30
    // + 4 = 34, and lap 2 gives 3 × 30 + 4 = 94.
    EXPECT_DOUBLE_EQ(RaceProgress(square, 0, 4), 34);
    EXPECT_DOUBLE_EQ(RaceProgress(square, 2, 4), 94);
}

TEST(RacePosition, OnlyStrictlyGreaterProgressIsAhead) {
    RaceWorld world;
    world.EnemyCount = 3;
    world.EnemyProgress = {5, 7, 7, 99};  // the fourth slot is not a car of this race
    world.PlayerProgress = 6;
    // Two cars at 7 beat the player's 6, so the player is third. The car at 5 has three ahead and
    // is fourth.
    EXPECT_EQ(PlayerRacePosition(world), 3);
    EXPECT_EQ(EnemyRacePosition(world, 0), 4);
    EXPECT_EQ(EnemyRacePosition(world, 1), 1);
    EXPECT_EQ(EnemyRacePosition(world, 2), 1) << "equal progress shares the better place";

    world.PlayerProgress = 7;
    EXPECT_EQ(PlayerRacePosition(world), 1);
    EXPECT_EQ(EnemyRacePosition(world, 1), 1);

    world.EnemyCount = 1;
    world.PlayerProgress = 8;
    EXPECT_EQ(EnemyRacePosition(world, 0), 2);
    EXPECT_EQ(PlayerRacePosition(world), 1);
}

}  // namespace
}  // namespace zb
