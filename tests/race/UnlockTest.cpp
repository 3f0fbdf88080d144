/*
 * Checks the unlock rules. `CheckUnlock` decides from the stage, the score before and the award
 * whether the award reaches `TargetScore`, and what that unlocks. `UnlockNext` takes one stage
 * forward, opening tracks or cars and raising the target.
 */
#include "race/Unlock.h"

#include <gtest/gtest.h>

#include "support/TestGame.h"

namespace zb {
namespace {

TEST(CheckUnlock, OnlyAnAwardThatReachesTheTargetUnlocks) {
    test::TestGame t;
    Game& game = t.game;
    game.TargetScore = 300;
    struct Case {
        int stage, before, award, result;
    };
    // 290 + 9 = 299 falls short of 300, while + 10 reaches it. A score already at 300 unlocks
    // nothing, because the award itself must bring the score to the target.
    const Case cases[] = {
        {0, 290, 9, kNothingUnlocked},  {0, 290, 10, kTracksUnlocked}, {1, 290, 10, kCarUnlocked},
        {0, 300, 50, kNothingUnlocked}, {0, 0, 1000, kTracksUnlocked},  {5, 299, 1, kCarUnlocked},
        {8, 100, 250, kTracksUnlocked},
    };
    for (const Case& c : cases) {
        game.UnlockStage = c.stage;
        EXPECT_EQ(CheckUnlock(game, c.before, c.award), c.result) << c.stage << " " << c.before << "+" << c.award;
    }
}

TEST(UnlockNext, WalksThroughEveryStageAndRepeatsTheLast) {
    test::TestGame t;
    Game& game = t.game;
    struct Row {
        int tracks, cars, target, stageAfter;
    };
    // Each row gives the state after one more call. Past stage 8 the stage stays at 8, tracks stay
    // at 12 and cars at 5, and the target still grows by 4500 (13200, 17700, 22200).
    const Row rows[] = {
        {5, 2, 700, 1},    {5, 3, 1200, 2},   {7, 3, 2200, 3},   {7, 4, 2700, 4},   {9, 4, 4700, 5},
        {9, 5, 6700, 6},   {10, 5, 9200, 7},  {11, 5, 13200, 8}, {12, 5, 17700, 8}, {12, 5, 22200, 8},
    };
    for (const Row& r : rows) {
        UnlockNext(game);
        EXPECT_EQ(game.TracksUnlocked, r.tracks) << "target " << r.target;
        EXPECT_EQ(game.CarsUnlocked, r.cars) << "target " << r.target;
        EXPECT_EQ(game.TargetScore, r.target);
        EXPECT_EQ(game.UnlockStage, r.stageAfter);
    }
    // The flag is set only on what the walk opened: tracks 3 to 11 and cars 2 to 4.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(game.catalogue.Tracks[static_cast<size_t>(i)].Unlocked, i >= 3) << i;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(game.catalogue.Cars[static_cast<size_t>(i)].Unlocked, i >= 2) << i;
}

}  // namespace
}  // namespace zb
