// A race drawn for real on the offscreen SDL renderer with the built pictures: the start
// lights, the race under way, pause and the exit question, the results with a new record and
// the unlock message. The frames are kept in bin/screenshots for a look.
#include <gtest/gtest.h>

#include "actors/TPlayer.h"
#include "platform/Keys.h"
#include "race/Autopilot.h"
#include "race/InputRecording.h"
#include "race/ResultsScreen.h"
#include "support/CapturingCanvas.h"
#include "support/RaceOnScreen.h"
#include "support/ScreenAccess.h"
#include "track/RaceTime.h"

namespace zb {
namespace {

TEST(RaceScreenshots, StartLightsRaceResultsAndUnlockMessage) {
    if (!test::ScreenshotGame::DataBuilt()) GTEST_SKIP() << "the picture containers are not built";
    test::ScreenshotGame shots;
    Game& game = shots.game;
    GameRunner& runner = shots.runner;
    game.catalogue.TrackIndex = 0;
    game.catalogue.CarIndex = 0;
    game.screens.GoTo(gsRace);
    ASSERT_EQ(game.GameState, gsRace);

    auto shoot = [&](const char* name) { EXPECT_FALSE(shots.Shoot(name).empty()) << name; };

    runner.Step(170);
    shoot("race-start-lights");
    Autopilot pilot;
    for (int i = 0; i < 700; ++i) {
        ApplyHeldKeys(game, pilot.Keys(game));
        runner.Step(1);
    }
    shoot("race-under-way");
    runner.PressKey(vk::KeyP);
    runner.Step(2);
    shoot("race-pause");
    runner.PressKey(vk::KeyP);
    runner.Step(2);
    runner.PressKey(vk::Escape);
    runner.Step(25);
    shoot("race-exit-question");
    runner.PressKey(vk::Escape);
    runner.Step(2);
    ASSERT_EQ(game.GameState, gsRace);

    // The player finishes first in a record time with enough points to reach the next target.
    RaceWorld& w = test::RaceOnScreen(game);
    const TRaceTime time{47, 41, 0};
    w.Results[1] = TRaceResult{kPlayerCarId, time.Hundredths, time.Seconds, time.Minutes};
    w.Player->FinishPlace = 1;
    w.Player->ControlsEnabled = false;
    w.NextPlace = 2;
    w.PlayerFinished = true;
    w.FinishDelay = 0;
    game.Score = game.TargetScore - 1;
    for (int i = 0; i < 200 && game.GameState == gsRace; ++i) runner.Step(1);
    ASSERT_EQ(game.GameState, gsRaceOver);
    while (test::ScreenOf<ResultsScreen>(game).FrameCount < 300) runner.Step(1);
    shoot("race-results");
    for (int i = 0; i < 600 && !test::ScreenOf<ResultsScreen>(game).NewTracksUnlocked; ++i) runner.Step(1);
    EXPECT_TRUE(test::ScreenOf<ResultsScreen>(game).NewTracksUnlocked);
    runner.Step(2);
    shoot("race-unlock-message");
}

}  // namespace
}  // namespace zb
