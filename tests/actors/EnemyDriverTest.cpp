/*
 * Checks the computer driver's decisions one call at a time: steering toward the next path point,
 * braking, the reported bearing, advancing through points, recording marks, and reacting to
 * blocked look-ahead points and cars in front. The helpers place one driving car at (400, 300) and
 * park the player far off. Table tests build a fresh game per case.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "actors/CarFixture.h"
#include "actors/TArrow.h"

namespace zb {
namespace {

class EnemyDriver : public test::CarFixture {
protected:
    // A computer car at (400, 300) facing `heading`, driving, with one path point relative
    // to it; the player's car parked far away.
    TEnemyCar& CarWithTarget(double dx, double dy, double heading = 0.0) {
        TPlayer& p = MakePlayer(0);
        // With controls off and the car 3000 px to the left, the player neither drives nor meets
        // the computer car.
        p.ControlsEnabled = false;
        ShiftPlayerAway(p);
        TEnemyCar& car = MakeEnemy(400, 300, heading);
        car.Driving = true;
        car.HeadingPointer->Angle = static_cast<float>(heading);
        SetPath({{400 + dx, 300 + dy, 1, 0}});
        return car;
    }

    // Path points are stored from index 1 up, and PathCount ends as the number given. The fourth
    // value of each point is its mark, as the mark tests show.
    void SetPath(std::initializer_list<TPathPoint> points) {
        world.PathCount = 0;
        for (const TPathPoint& pt : points) world.PathPoints[static_cast<size_t>(++world.PathCount)] = pt;
    }

    static void ShiftPlayerAway(TPlayer& p) {
        p.X = -3000;
        p.UpdateHitBox();
    }
};

TEST_F(EnemyDriver, SteersTowardsTheTargetButNotWhenItIsLevelWithTheCar) {
    struct Case {
        double dx, dy;
        int pattern;
        double heading;
        const char* what;
    };
    // Screen Y grows downward, so a positive dy is to the right of a car heading 0, giving tile 2
    // and heading +1.7. A dy of 0.6 or a dx of 0.4 still counts as level, so nothing is steered.
    const Case cases[] = {
        {300, 200, 2, 1.7, "ahead and to the right"},
        {300, -200, 1, -1.7, "ahead and to the left"},
        {300, 0, 0, 0, "level on Y: steering undecided"},
        {300, 0.6, 0, 0, "still level after rounding"},
        {0.4, 300, 0, 0, "level on X"},
    };
    for (const Case& c : cases) {
        test::TestGame fresh;
        Game& g = fresh.game;
        g.GameState = gsRace;
        fresh.world.PathCount = 1;
        fresh.world.PathPoints[1] = {400 + c.dx, 300 + c.dy, 1, 0};
        TEnemyCar* car = g.OmegaSprite1.Create<TEnemyCar>(g, fresh.world, 400.0, 300.0, 0, "enemy", 0, 0.0, false);
        fresh.world.EnemyCars[0] = car;
        car->Speed = 3;
        car->Drive();
        EXPECT_EQ(car->PatternIndex, c.pattern) << c.what;
        EXPECT_DOUBLE_EQ(car->Heading, c.heading) << c.what;
    }
}

TEST_F(EnemyDriver, NegativeHeadingsSteerTheSameWay) {
    // Heading -30.4: the target 40 degrees further clockwise is to the right.
    const double bearing = (-30.4 + 40) * std::numbers::pi / 180;
    TEnemyCar& car = CarWithTarget(300 * std::cos(bearing), 300 * std::sin(bearing), -30.4);
    car.Speed = 3;
    car.Drive();
    EXPECT_EQ(car.PatternIndex, 2);
}

TEST_F(EnemyDriver, BrakesForSharpBendsOnlyWhenFast) {
    struct Case {
        double speed;
        bool brakes;
    };
    // Target 89 degrees off the heading: braking speed 2 + cos 89 = 2.017.
    for (const Case c : {Case{2.5, true}, Case{1.9, false}}) {
        test::TestGame fresh;
        Game& g = fresh.game;
        fresh.world.PathCount = 1;
        fresh.world.PathPoints[1] = {405, 600, 1, 0};
        TEnemyCar* car = g.OmegaSprite1.Create<TEnemyCar>(g, fresh.world, 400.0, 300.0, 0, "enemy", 0, 0.0, false);
        fresh.world.EnemyCars[0] = car;
        car->Speed = c.speed;
        car->Drive();
        EXPECT_EQ(car->Thrust, c.brakes ? -car->BrakeRate : car->Acceleration) << c.speed;
    }
}

TEST_F(EnemyDriver, BearingPointsFromTheCarToTheTarget) {
    struct Case {
        double dx, dy, bearing;
    };
    // The bearing is atan2(dy, dx) in degrees on a downward Y axis. (100, 50) gives 26.565, and
    // (-2, 300) gives 90 + atan(2 / 300) ≈ 90.382.
    const Case cases[] = {{100, 50, 26.565051}, {-100, 50, 153.434949}, {-100, -50, -153.434949},
                          {100, -50, -26.565051}, {-2, 300, 90.381966}};
    for (const Case& c : cases) {
        test::TestGame fresh;
        Game& g = fresh.game;
        fresh.world.PathCount = 1;
        fresh.world.PathPoints[1] = {400 + c.dx, 300 + c.dy, 1, 0};
        TEnemyCar* car = g.OmegaSprite1.Create<TEnemyCar>(g, fresh.world, 400.0, 300.0, 0, "enemy", 0, 0.0, false);
        car->Drive();
        EXPECT_NEAR(car->TargetPointer->Angle, c.bearing, 1e-4) << c.dx << "," << c.dy;
    }
}

TEST_F(EnemyDriver, BearingWaitsForAFirstDirectionThenKeepsTheLastOne) {
    TEnemyCar& car = CarWithTarget(300, 0);  // level: no direction computed yet
    car.Drive();
    EXPECT_EQ(car.TargetPointer->Angle, 0.0f);

    world.PathPoints[1] = {100, 0, 1, 0};  // up and to the left
    car.Drive();
    EXPECT_NEAR(car.TargetPointer->Angle, -135.0, 1e-4);

    world.PathPoints[1] = {100, 300, 1, 0};  // level again: keeps the last bearing
    car.Drive();
    EXPECT_NEAR(car.TargetPointer->Angle, -135.0, 1e-4);
}

TEST_F(EnemyDriver, ReachedTargetHandsOverAndRecordsItsMark) {
    TEnemyCar& car = CarWithTarget(0, 0);
    // Point 2 at (420, 330) is close enough to count as reached on the first call; point 1, far
    // away, carries mark 3.
    SetPath({{2000, 2000, 1, 3}, {420, 330, 2, 0}, {5000, 0, 3, 400}, {6000, 0, 4, -2}, {7000, 0, 5, 5}});
    car.LapArmed = false;
    car.MarksPassed.fill(false);

    car.TargetPoint = 2;
    car.Drive();
    EXPECT_EQ(car.TargetPoint, 3);
    world.PathPoints[3] = {410, 310, 3, 400};  // a mark beyond the table is ignored
    car.Drive();
    EXPECT_EQ(car.TargetPoint, 4);
    world.PathPoints[4] = {410, 310, 4, -2};  // so is a negative one
    car.Drive();
    EXPECT_EQ(car.TargetPoint, 5);
    world.PathPoints[5] = {410, 310, 5, 5};
    car.Drive();
    EXPECT_EQ(car.TargetPoint, 1) << "the last point wraps to point 1";
    EXPECT_TRUE(car.LapArmed) << "point 1 carries mark 3";
    EXPECT_TRUE(car.MarksPassed[3]);
    EXPECT_TRUE(car.MarksPassed[5]) << "recorded on reaching the point before it";
    // Only marks 3 and 5 may be set anywhere in the table, so the out-of-range marks left no
    // trace.
    for (int k = 0; k <= kMaxMark; ++k) {
        const bool expected = k == 3 || k == 5;
        EXPECT_EQ(car.MarksPassed[static_cast<size_t>(k)], expected) << k;
    }
}

TEST_F(EnemyDriver, MarksOneAndZeroRecordNothing) {
    TEnemyCar& car = CarWithTarget(0, 0);
    // Reaching point 1 with mark 0 moves on to point 2, whose mark is 1; neither leaves anything
    // in the table.
    SetPath({{410, 310, 1, 0}, {5000, 0, 2, 1}});
    car.MarksPassed.fill(false);
    car.Drive();
    EXPECT_EQ(car.TargetPoint, 2);
    EXPECT_FALSE(car.MarksPassed[1]);
    EXPECT_FALSE(car.MarksPassed[0]);
}

TEST_F(EnemyDriver, ObstacleAheadOnTheLeftMeansBrakeAndSteerRight) {
    TEnemyCar& car = CarWithTarget(300, 0);
    car.Speed = 5;
    // Index 0 is the driver's left look-ahead point, as the look-ahead test shows. A block there
    // at speed 5 brakes and steers right by one SteerRate.
    car.LookAhead[0].Blocked = true;
    car.Drive();
    EXPECT_EQ(car.Thrust, -car.BrakeRate);
    EXPECT_EQ(car.PatternIndex, 2);
    EXPECT_DOUBLE_EQ(car.Heading, car.SteerRate);
    EXPECT_FALSE(car.LookAhead[0].Blocked);

    car.Speed = 3;  // slower: swerve left without braking
    car.LookAhead[1].Blocked = true;
    car.Drive();
    EXPECT_EQ(car.Thrust, car.Acceleration);
    EXPECT_EQ(car.PatternIndex, 1);
    EXPECT_FALSE(car.LookAhead[1].Blocked);
}

TEST_F(EnemyDriver, SwervesAwayFromACarInFront) {
    TPlayer& p = MakePlayer(0);
    ShiftPlayerAway(p);
    SetPath({{1400, 300, 1, 0}});
    TEnemyCar& car = MakeEnemy(400, 300);
    car.Driving = true;
    // The second car sits just right of the near look-ahead point. AvoidCars must set AvoidLeft,
    // and the next Drive steers left on tile 1 and clears the flag.
    TEnemyCar& ahead = MakeEnemy(462, 312);  // just right of the near look-ahead point
    car.UpdateLookAhead();
    ahead.UpdateHitBox();
    car.AvoidCars();
    EXPECT_TRUE(car.AvoidLeft);
    EXPECT_FALSE(car.AvoidRight);
    car.Speed = 3;
    car.Drive();
    EXPECT_EQ(car.PatternIndex, 1);
    EXPECT_FALSE(car.AvoidLeft);
}

TEST_F(EnemyDriver, LookAheadPointsSitAheadAlongTheHeading) {
    TEnemyCar& car = CarWithTarget(300, 0, 90.0);  // facing down the screen
    car.Driving = false;
    Frames(1);
    const TPoint c = car.Centre();
    EXPECT_NEAR(car.LookAhead[2].X, c.X, 1e-4);
    // Point 2 lies straight ahead, 23 + 35 = 58 px below the centre. Point 0 lies 83 px out at 70
    // degrees, 20 degrees to the driver's left of the 90-degree heading.
    EXPECT_NEAR(car.LookAhead[2].Y, c.Y + 23 + 35, 1e-4);
    EXPECT_GT(car.LookAhead[0].X, c.X) << "the driver's left, facing down, is +X";
    EXPECT_LT(car.LookAhead[1].X, c.X);
    EXPECT_NEAR(car.LookAhead[0].Y - c.Y, 83 * std::sin(70 * std::numbers::pi / 180), 1e-4);
}

TEST_F(EnemyDriver, ACarWithoutAPathStandsStill) {
    TPlayer& p = MakePlayer(0);
    ShiftPlayerAway(p);
    TEnemyCar& car = MakeEnemy(400, 300);
    car.Driving = true;
    Frames(200);
    // With no path points set there is nothing to steer to, so speed, position and progress all
    // stay at their start.
    EXPECT_EQ(car.Speed, 0.0);
    EXPECT_FLOAT_EQ(car.X, 387.0f);
    EXPECT_EQ(world.EnemyProgress[0], 0.0);
}

TEST_F(EnemyDriver, OffTheWheelItStopsOrCrawlsNearPointOne) {
    TPlayer& p = MakePlayer(0);
    ShiftPlayerAway(p);
    SetPath({{2000, 300, 1, 0}});
    TEnemyCar& car = MakeEnemy(400, 300);
    car.Speed = 4;
    // Driving was never set, so the car only rolls on from speed 4 and must end at exactly 0
    // within 3000 frames.
    Frames(3000);
    EXPECT_EQ(car.Speed, 0.0) << "far from point 1: a gentle stop that ends at rest";

    world.PathPoints[1] = {car.X + 50.0, car.Y, 1, 0};
    Frames(1);
    EXPECT_GT(car.Speed, 0.0) << "near point 1: it rolls on at a crawl";
}

}  // namespace
}  // namespace zb
