/*
 * Runs whole races of computer cars on a rectangular test track. The tests check that every car
 * finishes without stalling past the stuck limit, and that lap counting needs the marks. They also
 * check that a displaced car returns to the road, how demonstration cars behave, and that a seed
 * repeats a race exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "actors/TEnemyCar.h"
#include "actors/TPlayer.h"
#include "support/TestGame.h"
#include "support/TestTrack.h"

namespace zb {
namespace {

constexpr int kStuckFrames = 270;  // 3 s at 90 frames a second

struct RaceLog {
    int frames = 0;
    int finished = 0;
    int longestStall = 0;  // frames without new best progress, over all cars still driving
};

// Stops at frameLimit or as soon as every car has stopped driving. log.finished is recounted from
// scratch each frame, so it reflects the last frame run.
RaceLog RunRace(Game& game, RaceWorld& world, int frameLimit) {
    std::array<double, kMaxEnemyCars> best{};
    std::array<int, kMaxEnemyCars> since{};
    // Starting far below any progress makes each car's first frame always count as new best
    // progress.
    best.fill(-1e18);
    RaceLog log;
    for (; log.frames < frameLimit; ++log.frames) {
        test::RunFrame(game, world);
        log.finished = 0;
        for (int i = 0; i < world.EnemyCount; ++i) {
            const TEnemyCar& car = *world.EnemyCars[static_cast<size_t>(i)];
            if (!car.Driving) {
                ++log.finished;
                continue;
            }
            const double progress = world.EnemyProgress[static_cast<size_t>(i)];
            // Progress must beat the best by more than 1.0 to reset a car's stall count; smaller
            // creep still counts as stalled.
            if (progress > best[static_cast<size_t>(i)] + 1.0) {
                best[static_cast<size_t>(i)] = progress;
                since[static_cast<size_t>(i)] = 0;
            } else {
                log.longestStall = std::max(log.longestStall, ++since[static_cast<size_t>(i)]);
            }
        }
        if (log.finished == world.EnemyCount) break;
    }
    return log;
}

TEST(ComputerRace, SevenCarsFinishThreeLapsWithoutGettingStuck) {
    test::TestGame t;
    Game& game = t.game;
    RaceWorld& world = t.world;
    // Seed 7 pins the random choices, so the race and any stall it shows repeat on every run.
    game.random.Seed(7);
    test::BuildRectangleTrack(game, world, {.cars = 7, .laps = 3});
    const RaceLog log = RunRace(game, world, 20000);

    EXPECT_EQ(log.finished, 7) << "after " << log.frames << " frames";
    EXPECT_LE(log.longestStall, kStuckFrames);
    // Places are handed out from 1, so seven finishers leave the next place at 8.
    EXPECT_EQ(world.NextPlace, 8);
    std::vector<int> places;
    // Results is indexed by place from 1. Once sorted, the car ids must be 0 to 6, each exactly
    // once.
    for (int place = 1; place <= 7; ++place) places.push_back(world.Results[static_cast<size_t>(place)].CarId);
    std::sort(places.begin(), places.end());
    EXPECT_EQ(places, (std::vector<int>{0, 1, 2, 3, 4, 5, 6})) << "every car finished once";
    for (int i = 0; i < 7; ++i) {
        const TEnemyCar& car = *world.EnemyCars[static_cast<size_t>(i)];
        EXPECT_GT(car.Lap, 3);
        EXPECT_FALSE(car.Driving);
    }
}

TEST(ComputerRace, LapsCountOnlyAfterTheMarksWerePassed) {
    test::TestGame t;
    Game& game = t.game;
    RaceWorld& world = t.world;
    const test::TestTrack track = test::BuildRectangleTrack(game, world, {.cars = 1, .laps = 3});
    TEnemyCar& car = *world.EnemyCars[0];
    int lap = 0;
    for (int frame = 0; frame < 5000 && car.Lap < 3; ++frame) {
        test::RunFrame(game, world);
        if (car.Lap != lap) {
            lap = car.Lap;
            // Just counted: the marks of the lap were cleared for the next one.
            EXPECT_FALSE(car.MarksPassed[2]);
            EXPECT_FALSE(car.MarksPassed[3]);
        }
    }
    EXPECT_EQ(car.Lap, 3);

    // Put on the line without the marks of a lap: the crossing does not count.
    car.MarksPassed[3] = false;
    // Centres the car on (800, 0), which the test treats as a point on the finish line. It then
    // refreshes the hit box so the line's Move sees the car there.
    car.X = 800 - car.Width / 2.0f;
    car.Y = 0 - car.Height / 2.0f;
    car.UpdateHitBox();
    track.finishLine->Move();
    EXPECT_EQ(car.Lap, 3);
}

TEST(ComputerRace, ACarPushedOffThePathFindsItsWayBack) {
    test::TestGame t;
    Game& game = t.game;
    RaceWorld& world = t.world;
    test::BuildRectangleTrack(game, world, {.cars = 1, .laps = 3});
    TEnemyCar& car = *world.EnemyCars[0];
    for (int frame = 0; frame < 200; ++frame) test::RunFrame(game, world);
    const double before = world.EnemyProgress[0];

    car.Y += 320;  // off the top straight, onto the grass inside the rectangle
    for (int frame = 0; frame < 900; ++frame) test::RunFrame(game, world);

    EXPECT_GT(world.EnemyProgress[0], before + 300.0);
    const TPoint c = car.Centre();
    // Distance from the centre to the nearest of the lines x = 0, x = 1600, y = 0 and y = 1000,
    // which the test takes as the rectangle's road.
    const double fromRoad = std::min({std::abs(c.Y), std::abs(c.Y - 1000), std::abs(c.X), std::abs(c.X - 1600)});
    EXPECT_LT(fromRoad, 80.0) << "back on the road at (" << c.X << ", " << c.Y << ")";
}

TEST(ComputerRace, DemonstrationCarsDriveAtOnceWithHalfGripOnMenuPictures) {
    test::TestGame t;
    Game& game = t.game;
    RaceWorld& world = t.world;
    test::BuildRectangleTrack(game, world, {.cars = 4, .laps = 5, .demonstration = true, .road = false});
    for (int frame = 0; frame < 600; ++frame) test::RunFrame(game, world);
    for (int i = 0; i < 4; ++i) {
        const TEnemyCar& car = *world.EnemyCars[static_cast<size_t>(i)];
        EXPECT_TRUE(car.DemoMode);
        EXPECT_EQ(car.GripFactor, 0.5);
        EXPECT_EQ(car.Image(), game.OmegaImageList1.find(car.Image()->name)) << "menu pictures";
        EXPECT_GT(world.EnemyProgress[static_cast<size_t>(i)], world.PathDistance[26] + 100.0) << i;
    }
}

TEST(ComputerRace, SameSeedSameRace) {
    // Builds a fresh game per call, so the two seed-42 runs share no state and any difference
    // comes from the seed alone.
    auto positions = [](uint64_t seed) {
        test::TestGame t;
        Game& game = t.game;
        RaceWorld& world = t.world;
        game.random.Seed(seed);
        test::BuildRectangleTrack(game, world, {.cars = 7, .laps = 1});
        std::vector<float> trace;
        for (int frame = 0; frame < 1500; ++frame) {
            test::RunFrame(game, world);
            for (int i = 0; i < 7; ++i) {
                // Both coordinates of all seven cars each frame go into one flat trace, compared
                // element by element.
                trace.push_back(world.EnemyCars[static_cast<size_t>(i)]->X);
                trace.push_back(world.EnemyCars[static_cast<size_t>(i)]->Y);
            }
        }
        return trace;
    };
    const std::vector<float> first = positions(42);
    EXPECT_EQ(first, positions(42));
    EXPECT_NE(first, positions(43)) << "other car types, other race";
}

}  // namespace
}  // namespace zb
