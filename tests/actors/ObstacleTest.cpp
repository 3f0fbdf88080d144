// Obstacles: what they look like, which cars they test, and how a touching car is repelled.
#include <gtest/gtest.h>

#include <cmath>

#include "WorldFixture.h"
#include "actors/TRoadPart.h"
#include "actors/TRoadRock.h"

namespace zb::test {
namespace {

class Obstacle : public WorldFixture {
protected:
    // A tree centred at (400, 300): on screen, so it tests the cars.
    TRoadRock& Tree() {
        auto* rock = engine.Create<TRoadRock>(game, world, 400.0f, 300.0f, 1);
        rock->UpdateCorners();
        return *rock;
    }
    void PlaceCar(TCar& car, double cx, double cy) {
        CentreAt(car, cx, cy);
        car.UpdateHitBox();
    }
};

TEST_F(Obstacle, KindsChooseLookAndNameAndDrawTheAngleBeforeThePattern) {
    struct Case {
        int kind;
        const char* picture;
        int tiles;
        bool turned;
        const char* name;
    };
    const Case cases[] = {
        {1, "tree1", 1, true, "roadrock"}, {2, "tree2", 1, true, "roadrock"},   {3, "tree3", 1, true, "roadrock"},
        {4, "tree4", 1, true, "roadrock"}, {5, "house", 1, true, "roadrock"},   {6, "elka1", 1, true, "roadrock"},
        {7, "elka2", 1, true, "roadrock"}, {8, "rock1", 5, true, "roadrock"},   {9, "ark", 3, true, "roadrock"},
        {10, "horwall", 1, false, "wall"}, {11, "vertwall", 1, false, "wall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        game.random.Seed(static_cast<uint64_t>(c.kind) * 7919);
        Random expected = game.random;
        auto* rock = engine.Create<TRoadRock>(game, world, 200.0f, 100.0f, c.kind);
        ASSERT_NE(rock->Image(), nullptr);
        EXPECT_EQ(rock->Image()->name, c.picture);
        EXPECT_EQ(rock->Name, c.name);
        EXPECT_EQ(rock->Z(), 30);
        const float angle = c.turned ? static_cast<float>(expected.Between(-180, 179)) : 0.0f;
        const int pattern = c.tiles > 1 ? expected.Below(c.tiles) : 0;
        EXPECT_EQ(rock->Angle, angle);
        EXPECT_EQ(rock->PatternIndex, pattern);
        EXPECT_FLOAT_EQ(rock->X + rock->Width / 2.0f, 200.0f);
        EXPECT_FLOAT_EQ(rock->Y + rock->Height / 2.0f, 100.0f);
    }
}

TEST_F(Obstacle, UnknownKindIsAnUndrawnTenPixelSquare) {
    for (int kind : {0, 12, 20}) {
        SCOPED_TRACE(kind);
        auto* rock = engine.Create<TRoadRock>(game, world, 100.0f, 100.0f, kind);
        EXPECT_EQ(rock->Image(), nullptr);
        EXPECT_EQ(rock->Width, 10);
        EXPECT_EQ(rock->Height, 10);
        EXPECT_EQ(rock->Name, "roadrock");
        const TCornerAngles expected{135.0, -135.0, -45.0, 45.0};
        for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(rock->CornerAngles[k], expected[k], 1e-9);
    }
}

TEST_F(Obstacle, CornersLoopRoundTheTurnedRectangle) {
    auto* wall = engine.Create<TRoadRock>(game, world, 400.0f, 300.0f, 10);  // 128 x 24
    wall->UpdateCorners();
    const TQuad flat{{{336, 312}, {336, 288}, {464, 288}, {464, 312}}};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(wall->Corners[k].X, flat[k].X, 1e-9);
        EXPECT_NEAR(wall->Corners[k].Y, flat[k].Y, 1e-9);
    }
    wall->Angle = 90.0f;  // clockwise: the left-bottom corner goes to the top
    wall->UpdateCorners();
    EXPECT_NEAR(wall->Corners[0].X, 388.0, 1e-9);
    EXPECT_NEAR(wall->Corners[0].Y, 236.0, 1e-9);
    wall->Angle = 0.0f;  // turned back and moved: the corners follow both
    wall->X += 10.0f;
    wall->UpdateCorners();
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(wall->Corners[k].X, flat[k].X + 10.0, 1e-9);
        EXPECT_NEAR(wall->Corners[k].Y, flat[k].Y, 1e-9);
    }
}

TEST_F(Obstacle, OnlyObstaclesStrictlyOnScreenTestCarsExceptWalls) {
    AddPlayer();
    struct Case {
        int kind;
        float left, top;
        bool tested;
    };
    const Case cases[] = {
        {1, 0.0f, 300.0f, false},  {1, 800.0f, 300.0f, false}, {1, 400.0f, 0.0f, false},
        {1, 400.0f, 600.0f, false}, {1, 1.0f, 300.0f, true},   {1, 799.0f, 599.0f, true},
        {10, -200.0f, 300.0f, true}, {11, 3000.0f, -2000.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " at " << c.left << "," << c.top);
        auto* rock = engine.Create<TRoadRock>(game, world, 0.0f, 0.0f, c.kind);
        rock->X = c.left;
        rock->Y = c.top;
        world.EnemyCount = 0;
        // Lie the car along the wall so that their corners meet.
        TEnemyCar& car = AddComputerCar(0, 0, c.kind == 10 ? 0.0 : -90.0);
        PlaceCar(car, c.left + rock->Width / 2.0 + 4.0, c.top + rock->Height / 2.0);
        const float carX = car.X;
        rock->Move();
        EXPECT_EQ(rock->EnemyContact[0], c.tested);
        EXPECT_EQ(car.X != carX, c.tested);
        rock->Dead();
        car.Dead();
    }
}

TEST_F(Obstacle, CarsBeyondTheGateKeepTheirContactAndAreStillRepelled) {
    AddPlayer();
    TRoadRock& rock = Tree();
    struct Case {
        double distance;  // between the centres, along X
        bool flagBefore;
        bool flagAfter;
        bool repelled;
    };
    const Case cases[] = {
        {250.0, true, true, true},    // out of reach: the old contact holds and still pushes
        {200.0, true, true, true},    // exactly 200 is out of reach
        {250.0, false, false, false},
        {150.0, true, false, false},  // near but not touching: the flag is re-tested
        {20.0, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        world.EnemyCount = 0;
        TEnemyCar& car = AddComputerCar(0, 0);
        PlaceCar(car, 400.0 - c.distance, 300.0);
        const float carX = car.X;
        rock.EnemyContact[0] = c.flagBefore;
        rock.CheckCarHits();
        EXPECT_EQ(rock.EnemyContact[0], c.flagAfter);
        EXPECT_EQ(car.X < carX, c.repelled);
        car.Dead();
    }
}

TEST_F(Obstacle, RepelSlowsByHowSquarelyTheCarHitsAndPushesItOut) {
    TRoadRock& rock = Tree();  // centre (400, 300)
    struct Case {
        const char* what;
        double cx, cy, direction, speed;
        double speedAfter, directionAfter;
        double cxAfter, cyAfter;
    };
    const Case cases[] = {
        // dot ~ 1: factor ~0.45; cross a hair above 0: turns by just under 4 degrees.
        {"head-on", 300.0, 300.5, 0.0, 4.0, 1.8, 3.98, 298.0, 300.51},
        // dot 0: factor 0.95; cross -1: turns by 8 degrees; pushed one pixel up.
        {"grazing", 400.0, 200.0, 0.0, 4.0, 3.8, 8.0, 400.0, 199.0},
        // cross exactly 0: pushed out, neither turned nor slowed.
        {"straight at the centre", 300.0, 300.0, 0.0, 4.0, 4.0, 0.0, 298.0, 300.0},
        // Backing into it: the travel angle points away, so dot ~ -1; still pushed away.
        {"reversing", 300.0, 300.5, 180.0, -3.0, -1.35, 184.02, 298.0, 300.51},
        // At rest there is no travel direction: pushed by one unit along the centre line only.
        {"standing", 300.0, 400.0, 30.0, 0.0, 0.0, 30.0, 300.0 - std::sqrt(0.5), 400.0 + std::sqrt(0.5)},
        // Centres on top of each other: no direction to push along; nothing happens.
        {"coincident", 400.0, 300.0, 10.0, 4.0, 4.0, 10.0, 400.0, 300.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TEnemyCar& car = AddComputerCar(0, 0);
        PlaceCar(car, c.cx, c.cy);
        car.Direction = c.direction;
        car.Heading = c.direction + 5.0;
        car.Speed = c.speed;
        rock.RepelCar(car, false);
        EXPECT_NEAR(car.Speed, c.speedAfter, 0.01);
        EXPECT_NEAR(car.Direction, c.directionAfter, 0.01);
        EXPECT_NEAR(car.Heading - car.Direction, 5.0, 1e-9);  // both turn together
        EXPECT_NEAR(car.Centre().X, c.cxAfter, 0.01);
        EXPECT_NEAR(car.Centre().Y, c.cyAfter, 0.01);
        car.Dead();
    }
}

TEST_F(Obstacle, PlayerStaysAndTheWorldIsShiftedAway) {
    TPlayer& player = AddPlayer();
    TEnemyCar& other = AddComputerCar(100.0, 100.0);
    auto* road = engine.Create<TRoadPart>(game, world, 300.0f, 200.0f, 1);
    world.PathCount = 1;
    world.PathPoints[1] = {50.0, 60.0, 1, 0};
    auto* rock = engine.Create<TRoadRock>(game, world, 426.0f, 321.0f, 1);  // overlaps the player's right side
    const float playerX = player.X, playerY = player.Y;
    const float rockX = rock->X, otherX = other.X, roadX = road->X;

    rock->Move();

    EXPECT_TRUE(rock->PlayerContact);
    EXPECT_EQ(player.X, playerX);
    EXPECT_EQ(player.Y, playerY);
    // The player stands still, so the push is the unit vector towards the obstacle: (1, 0).
    EXPECT_FLOAT_EQ(rock->X, rockX + 1.0f);
    EXPECT_FLOAT_EQ(road->X, roadX + 1.0f);
    EXPECT_FLOAT_EQ(other.X, otherX + 1.0f);
    EXPECT_DOUBLE_EQ(world.PathPoints[1].X, 51.0);
}

TEST_F(Obstacle, WarnsComputerCarsWhoseFrontPointsTouchItEvenOffScreen) {
    AddPlayer();
    auto* rock = engine.Create<TRoadRock>(game, world, -20.0f, 300.0f, 1);  // centre left of the screen
    TEnemyCar& near = AddComputerCar(-20.0, 400.0);
    TEnemyCar& far = AddComputerCar(-20.0, 520.0);
    for (TEnemyCar* car : {&near, &far}) {
        car->LookAhead[0].X = -20.0;  // on the obstacle
        car->LookAhead[0].Y = 300.0;
        car->LookAhead[1].X = 200.0;  // clear of it
        car->LookAhead[1].Y = 400.0;
        car->LookAhead[2] = car->LookAhead[0];
    }
    rock->Move();
    EXPECT_TRUE(near.LookAhead[0].Blocked);
    EXPECT_FALSE(near.LookAhead[1].Blocked);
    EXPECT_FALSE(near.LookAhead[2].Blocked);  // only the two far points are warned
    EXPECT_FALSE(far.LookAhead[0].Blocked);   // beyond 200 px: not tested
}

}  // namespace
}  // namespace zb::test
