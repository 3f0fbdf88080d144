/*
 * Drives a single car through its per-frame physics and checks the numbers that come out. These
 * cover settled speeds, braking into reverse, steering thresholds, the lag and slide of direction
 * behind heading, handbrake behaviour, probes, body geometry, and skid puffs. Most tests lay road
 * everywhere, build the player with the fixture, press keys and step frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "actors/CarFixture.h"
#include "actors/TDim.h"
#include "platform/Keys.h"

namespace zb {
namespace {

using test::CarFixture;

// Counts the puff sprites by testing every sprite in the engine for the TDim type.
int CountPuffs(SpriteEngine& engine) {
    int puffs = 0;
    for (int i = 0; i < engine.SpriteCount(); ++i)
        if (dynamic_cast<TDim*>(engine.SpriteAt(i)) != nullptr) ++puffs;
    return puffs;
}

using CarPhysics = CarFixture;

TEST_F(CarPhysics, AcceleratorSettlesWhereFrictionOrTopSpeedStopsIt) {
    struct Case {
        int carType;
        bool onRoad;
        double speed;
        const char* what;
    };
    // The road speeds solve v = (v + a) × 0.995, giving v = 199a, so an acceleration of 0.045
    // settles at 8.955. The clamped cars instead expect (top + a) × 0.995. The grass case expects
    // 199a with a scaled by 0.3.
    const Case cases[] = {
        {0, true, 199 * 0.045, "Speeder: friction limit below its top speed"},
        {4, true, 199 * 0.04, "Beast"},
        {1, true, (5.5 + 0.08) * 0.995, "Turbo: clamped to 5.5 each frame, friction leaves it just above"},
        {2, true, (7.3 + 0.05) * 0.995, "Volcano"},
        {3, true, (6.0 + 0.07) * 0.995, "Viper"},
        {0, false, 199 * 0.3 * 0.045, "Speeder on grass"},
    };
    for (const Case& c : cases) {
        // A fresh game per case keeps one car's speed from carrying into the next and lets the
        // grass case have no road at all.
        test::TestGame fresh;
        Game& g = fresh.game;
        g.GameState = gsRace;
        if (c.onRoad) {
            Sprite* road = g.OmegaSprite1.Create<Sprite>();
            road->Tag = tag::RoadPart;
            road->X = -5000;
            road->Y = -5000;
            road->Width = road->Height = 10000;
        }
        TPlayer* p = g.OmegaSprite1.Create<TPlayer>(g, fresh.world, 396.0, 321.0, c.carType, "player", 0.0, false);
        fresh.world.Player = p;
        p->ControlsEnabled = true;
        g.KeyDown[vk::Up] = true;
        for (int i = 0; i < 6000; ++i) g.OmegaSprite1.MoveAll();
        EXPECT_NEAR(p->Speed, c.speed, 1e-6) << c.what;
    }
}

TEST_F(CarPhysics, BrakePedalStopsThenReversesToTheReverseLimit) {
    LayRoadEverywhere();
    TPlayer& p = MakePlayer(0);
    p.Speed = 3;
    Hold(vk::Down);
    double slowest = 0;
    for (int i = 0; i < 3000; ++i) {
        Frames(1);
        // One frame's scroll is the distance moved, so it must never exceed the starting forward
        // speed of 3, nor the reverse limit of 2 once the car backs up.
        const double moved = std::hypot(p.ScrollX, p.ScrollY);
        EXPECT_LE(moved, 3.0 + 1e-9);
        if (p.Speed < 0) {
            EXPECT_LE(moved, 2.0 + 1e-9) << "frame " << i;
        }
        slowest = std::min(slowest, p.Speed);
    }
    // Clamped to -2 at the start of each frame; brake and friction leave it just below.
    EXPECT_NEAR(p.Speed, (-2.0 - 0.025) * 0.995, 1e-9);
    EXPECT_GE(slowest, (-2.0 - 0.025) * 0.995 - 1e-9);
}

TEST_F(CarPhysics, LeftSteeringNeedsMoreSpeedThanRightSteering) {
    LayRoadEverywhere();
    TPlayer& p = MakePlayer(0);
    // At 0.15 a left turn shows tile 1 but leaves the heading at 0, while a right turn at the same
    // speed changes it by the full 1.7.
    p.Speed = 0.15;
    Hold(vk::Left);
    Frames(1);
    EXPECT_EQ(p.Heading, 0.0);
    EXPECT_EQ(p.PatternIndex, 1);

    game.KeyDown.fill(false);
    p.Speed = 0.15;
    Hold(vk::Right);
    Frames(1);
    EXPECT_DOUBLE_EQ(p.Heading, 1.7);
    EXPECT_EQ(p.PatternIndex, 2);
}

TEST_F(CarPhysics, InATurnTheDirectionLagsThenSlides) {
    LayRoadEverywhere();
    TPlayer& p = MakePlayer(0);  // steering 1.7, grip 0.78
    p.Speed = 5;
    Hold(vk::Up);
    Hold(vk::Right);
    Frames(1);
    EXPECT_DOUBLE_EQ(p.Heading, 1.7);
    EXPECT_DOUBLE_EQ(p.Direction, 1.1) << "gap up to 5 degrees: direction follows by 1.1";
    Frames(10);
    // From the seventh frame the gap exceeds 5 and the direction follows by 1.7 x 0.78.
    EXPECT_NEAR(p.Heading, 11 * 1.7, 1e-9);
    EXPECT_NEAR(p.Direction, 6 * 1.1 + 5 * 1.7 * 0.78, 1e-9);

    while (p.Heading - p.Direction <= 25.0) Frames(1);
    const double direction = p.Direction;
    const double speed = p.Speed;
    Frames(1);
    EXPECT_NEAR(p.Direction - direction, 1.7 * 0.5, 1e-9) << "sliding: half rate, no grip follow";
    EXPECT_NEAR(p.Speed, (speed + p.Acceleration) * 0.995 * 0.992, 1e-9) << "skid friction on top";
}

TEST_F(CarPhysics, HandbrakeWhileReversingStopsAtOnce) {
    LayRoadEverywhere();
    TPlayer& p = MakePlayer(0);
    p.Speed = -1.5;
    Hold(vk::Space);
    Frames(1);
    EXPECT_EQ(p.Speed, 0.0);
}

TEST_F(CarPhysics, AfterAHandbrakeStopTheCarStaysAtRest) {
    LayRoadEverywhere();
    TPlayer& p = MakePlayer(0);
    p.Speed = 3;
    Hold(vk::Control);
    int frames = 0;
    while (p.Speed > 0 && frames < 2000) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(p.Speed, 0.0) << "the handbrake ends at rest, not below it";
    Frames(20);
    EXPECT_EQ(p.Speed, 0.0) << "still held";
    Release(vk::Control);
    Frames(600);
    EXPECT_EQ(p.Speed, 0.0) << "no drift backwards once the handbrake is let go";

    // The same from reverse with Space.
    p.Speed = -1.0;
    game.KeyDown[vk::Space] = true;
    Frames(1);
    Release(vk::Space);
    Frames(600);
    EXPECT_EQ(p.Speed, 0.0);
}

TEST_F(CarPhysics, HandbrakeThrustOutlivesTheKeyUntilThePedalsTakeOver) {
    LayRoadEverywhere();
    TPlayer& p = MakePlayer(0);
    p.Speed = 6;
    Hold(vk::Space);
    Frames(1);
    Release(vk::Space);
    Frames(1);
    EXPECT_EQ(p.Thrust, -p.HandbrakeRate) << "let go, but still braking";
    const double before = p.Speed;
    Frames(1);
    // The lingering thrust takes 0.011 off the speed before the 0.995 friction is applied.
    EXPECT_NEAR(p.Speed, (before - 0.011) * 0.995, 1e-12);
    Hold(vk::Up);
    Frames(1);
    Release(vk::Up);
    Frames(1);
    EXPECT_EQ(p.Thrust, 0.0);
}

TEST_F(CarPhysics, CoastingWithoutControlsStopsNearZeroAndStaysThere) {
    LayRoadEverywhere();
    TPlayer& p = MakePlayer(0);
    p.ControlsEnabled = false;
    p.Speed = 5;
    Hold(vk::Up);  // ignored without controls
    Frames(1);
    // With controls off the key is ignored and the car coasts: 5 loses 0.011, then friction,
    // giving 4.964055.
    EXPECT_NEAR(p.Speed, (5 - 0.011) * 0.995, 1e-12);
    for (int i = 0; i < 1500; ++i) {
        Frames(1);
        EXPECT_GE(p.Speed, 0.0);
    }
    EXPECT_LE(p.Speed, 0.011);
}

TEST_F(CarPhysics, CarFacingDownHasNoRotationAndItsFrontProbeBelow) {
    // Heading 90 points down the screen and is expected to give a sprite rotation of 0. The probes
    // sit 20 px below and above the centre at 321, and with no road laid the grip is 0.3.
    TPlayer& p = MakePlayer(0, 90.0);
    Frames(1);
    EXPECT_FLOAT_EQ(p.Angle, 0.0f);
    EXPECT_NEAR(p.FrontProbe->X, 396.0, 1e-4);
    EXPECT_NEAR(p.FrontProbe->Y, 341.0, 1e-4);
    EXPECT_NEAR(p.RearProbe->Y, 301.0, 1e-4);
    EXPECT_FALSE(p.FrontProbe->OnRoad) << "no road here";
    EXPECT_DOUBLE_EQ(p.GripFactor, 0.3);
}

TEST_F(CarPhysics, BodyGeometryFollowsThePictureSize) {
    game.GameImageList.clear();
    // A 20 × 40 picture has half-diagonal sqrt(10² + 20²) = sqrt(500), and the skid marks sit two
    // thirds of that out at 270 ± 26.565 degrees, 26.565 being atan(1/2). 67.619865 is atan(17/7),
    // a corner of the inset 14 × 34 box.
    test::AddPicture(game.GameImageList, "car2", 60, 40, 20, 40);  // car type 0 in a race
    test::AddCarPictures(game.GameImageList);
    TPlayer& p = MakePlayer(0, 90.0);
    EXPECT_EQ(p.Width, 20);
    EXPECT_EQ(p.Height, 40);
    EXPECT_NEAR(p.SkidMarkRadius, std::sqrt(500.0) * 2 / 3, 1e-9);
    EXPECT_NEAR(p.SkidMarkAngles[0], 296.565051, 1e-6);
    EXPECT_NEAR(p.SkidMarkAngles[1], 243.434949, 1e-6);
    EXPECT_NEAR(p.CornerAngles[3], 67.619865, 1e-6);
    p.UpdateHitBox();
    // The picture inset by 3 px: 14 x 34 around the centre (396, 321).
    const TPoint expected[] = {{389, 338}, {389, 304}, {403, 304}, {403, 338}};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(p.Corners[k].X, expected[k].X, 1e-4) << k;
        EXPECT_NEAR(p.Corners[k].Y, expected[k].Y, 1e-4) << k;
    }
}

TEST_F(CarPhysics, FastSkidsLeavePuffPairsEveryFifthFrame) {
    LayRoadEverywhere();
    TPlayer& p = MakePlayer(0);
    // After the first pair the next appears five frames later, so frames 2 to 5 add none and frame
    // 6 adds two.
    p.Speed = 8;
    Hold(vk::Space);
    Frames(1);
    EXPECT_EQ(CountPuffs(game.OmegaSprite1), 2) << "a new car's first fast skid leaves a pair at once";
    Frames(4);
    EXPECT_EQ(CountPuffs(game.OmegaSprite1), 2);
    Frames(1);
    EXPECT_EQ(CountPuffs(game.OmegaSprite1), 4);
}

TEST_F(CarPhysics, PuffFadesThroughFiveTilesAndDiesAtItsFifteenthMove) {
    // Built at (100, 100), the puff's X starts 12 to the left at 88. Each Move steps its tile as
    // listed: two moves on tile 0, then three on each of tiles 1 to 4.
    TDim* puff = game.OmegaSprite1.Create<TDim>(game, world, 100.0, 100.0, 0);
    EXPECT_TRUE(puff->Visible);
    EXPECT_FLOAT_EQ(puff->X, 88.0f);
    const int patterns[] = {0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
    for (int pattern : patterns) {
        puff->Move();
        EXPECT_EQ(puff->PatternIndex, pattern);
        EXPECT_FALSE(puff->IsDead());
    }
    EXPECT_EQ(puff->Alpha, 140);
    puff->Move();
    EXPECT_TRUE(puff->IsDead());

    EXPECT_FALSE(game.OmegaSprite1.Create<TDim>(game, world, 0.0, 0.0, 1)->Visible) << "demonstration puffs are hidden";
}

TEST_F(CarPhysics, PlayerSpriteNeverMovesTheWorldScrollsInstead) {
    LayRoadEverywhere();
    TPlayer& p = MakePlayer(0, 30.0);
    const float x = p.X, y = p.Y;
    Hold(vk::Up);
    for (int i = 0; i < 400; ++i) {
        if (i == 100) Hold(vk::Left);
        const double speed = p.Speed, direction = p.Direction;
        Frames(1);
        ASSERT_EQ(p.X, x);
        ASSERT_EQ(p.Y, y);
        if (i < 100) {
            // The scroll is the negative of the frame's motion, taken from speed and direction
            // before the frame: at 30 degrees, ScrollX = −cos 30° × speed ≈ −0.866 × speed. This
            // is checked only before left steering starts at frame 100.
            EXPECT_NEAR(p.ScrollX, -std::cos(direction * std::numbers::pi / 180) * speed, 1e-9);
            EXPECT_NEAR(p.ScrollY, -std::sin(direction * std::numbers::pi / 180) * speed, 1e-9);
        }
    }
    EXPECT_GT(p.Speed, 1.0);
}

}  // namespace
}  // namespace zb
