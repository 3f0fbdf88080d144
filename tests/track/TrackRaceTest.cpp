/*
 * Runs whole races on each catalogue track and on the demonstration and checks that cars finish
 * and none waits longer than kStuckFrames. TrackRace points the game at the built data, builds the
 * catalogue and unlocks every car; Unfinished lists the cars still racing so a failure says who
 * got stuck where. EveryTrack takes track indexes 0 to 11 as its parameter.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "HeadlessRace.h"
#include "actors/WorldFixture.h"
#include "race/RaceSetUp.h"

namespace zb {
namespace {

class TrackRace : public test::WorldFixture {
protected:
    TrackRace() {
        game.platform.dataRoot = ZB_BIN_DIR;
        BuildTrackCatalogue(game.catalogue);
        game.CarsUnlocked = 5;  // every kind of car on the road, the fastest included
    }


    std::string Unfinished() const {
        std::string text;
        for (int i = 0; i < world.EnemyCount; ++i) {
            const TEnemyCar& car = *world.EnemyCars[static_cast<std::size_t>(i)];
            // A car still has laps to go while its Lap is no higher than LapCount.
            if (car.Lap <= world.LapCount)
                text += "computer car " + std::to_string(i) + " on lap " + std::to_string(car.Lap) + " aiming at point " +
                        std::to_string(car.TargetPoint) + "; ";
        }
        if (!world.PlayerFinished)
            text += "the player on lap " + std::to_string(world.Player->Lap) + ", next check line " +
                    std::to_string(world.Player->NextCheckLine);
        return text;
    }
};

// Generous: a lap at an average of 2 px a frame, plus the run to the line.
int FrameBound(double lapLength, int laps) { return static_cast<int>((laps + 1) * lapLength / 2.0) + 900; }

class EveryTrack : public TrackRace, public ::testing::WithParamInterface<int> {};

TEST_P(EveryTrack, EveryCarFinishesEveryLapWithoutGettingStuck) {
    const int index = GetParam();
    const TTrack& track = game.catalogue.Tracks[static_cast<std::size_t>(index)];
    // Seeding by index gives each track its own repeatable run.
    game.random.Seed(static_cast<uint64_t>(index) + 7);
    game.catalogue.TrackIndex = index;
    // Cycles the player's car through the five kinds across the tracks.
    game.catalogue.CarIndex = index % 5;
    ASSERT_TRUE(SetUpRace(game, world));
    const double lapLength = test::LapLength(world);
    // A lap of 4000 px over 3 laps allows (3 + 1) * 4000 / 2 + 900 = 8900 frames.
    const test::RaceOutcome run = test::RunRace(game, world, FrameBound(lapLength, track.Laps), true);
    // One table row per track, printed even when the test passes.
    std::printf("%-9s %-16s path %6.0f px  laps %d  opponents %d  frames %6d  best computer lap %5.2f s  "
                "longest wait %3d\n",
                track.Name.c_str(), track.FileName.c_str(), lapLength, track.Laps, track.Opponents, run.frames,
                run.computerBestLapFrames / test::kFramesPerSecond, run.worstWait);
    EXPECT_TRUE(run.everyoneFinished) << Unfinished();
    EXPECT_LE(run.worstWait, test::kStuckFrames);
}

// Range excludes its end, so indexes 0 to 11, named Track1 to Track12.
INSTANTIATE_TEST_SUITE_P(Catalogue, EveryTrack, ::testing::Range(0, 12),
                         [](const auto& info) { return "Track" + std::to_string(info.param + 1); });

TEST_F(TrackRace, TheDemonstrationRunsOnWithoutAStuckCar) {
    // The demonstration is set up from the main menu state.
    game.GameState = gsMainMenu;
    game.random.Seed(3);
    bool told = false;
    ASSERT_TRUE(SetUpDemoRace(game, world, told));
    const test::RaceOutcome run = test::RunRace(game, world, 100'000, false);
    EXPECT_LE(run.worstWait, test::kStuckFrames);
    // After the run every computer car must still be on the 800x600 screen.
    for (int i = 0; i < world.EnemyCount; ++i) {
        const auto c = world.EnemyCars[static_cast<std::size_t>(i)]->Centre();
        EXPECT_TRUE(c.X > 0 && c.X < 800 && c.Y > 0 && c.Y < 600) << "car " << i << " left the screen";
    }
}

}  // namespace
}  // namespace zb
