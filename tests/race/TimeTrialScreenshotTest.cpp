// A time trial drawn for real on the offscreen SDL renderer with the built pictures: the
// records on the track choice, the ghost car with the gap at a check line, the records on the
// results. The frames are kept in bin/screenshots for a look.
#include <gtest/gtest.h>

#include "actors/TPlayer.h"
#include "platform/Keys.h"
#include "race/Autopilot.h"
#include "race/HeadlessRace.h"
#include "race/InputRecording.h"
#include "race/RaceScreen.h"
#include "race/RaceSession.h"
#include "race/ResultsScreen.h"
#include "race/TimeTrial.h"
#include "support/CapturingCanvas.h"
#include "support/RaceOnScreen.h"
#include "support/ScreenAccess.h"
#include "track/RecordsFile.h"

namespace zb {
namespace {

TEST(TimeTrialScreenshots, RecordsOnTheTrackChoiceTheGhostWithItsGapAndTheResults) {
    if (!test::ScreenshotGame::DataBuilt()) GTEST_SKIP() << "the picture containers are not built";
    test::ScreenshotGame shots;
    Game& game = shots.game;
    GameRunner& runner = shots.runner;
    auto shoot = [&](const char* name) { EXPECT_FALSE(shots.Shoot(name).empty()) << name; };

    // A ghost from an earlier time trial on the first track, and some records.
    HeadlessRaceOptions earlier;
    earlier.dataRoot = ZB_BIN_DIR;
    earlier.track = 1;
    earlier.laps = 2;
    earlier.timeTrial = true;
    earlier.workDir = shots.work.path();
    ASSERT_TRUE(RunHeadlessRace(earlier).playerFinished);
    const auto records = shots.work.path() / kRecordsFile;
    for (const RecordEntry& e : {RecordEntry{3456, "Bo", "Turbo", "2026-11-02"}, RecordEntry{3990, "Cy", "Viper", "2026-10-30"}})
        AddRecords(records, "data4.prd", RaceMode::TimeTrial, e, RecordEntry{e.hundredths / 3, e.name, e.car, e.date});

    game.catalogue.TrackIndex = 0;
    game.catalogue.CarIndex = 0;
    game.catalogue.Mode = RaceMode::TimeTrial;
    game.catalogue.Tracks[0].Laps = 2;
    game.screens.GoTo(gsChooseTrack);
    runner.Step(30);
    shoot("time-trial-track-choice");

    // The player lifts off after the start: the ghost pulls ahead and the gap tells.
    game.screens.GoTo(gsRace);
    ASSERT_EQ(game.GameState, gsRace);
    Autopilot pilot;
    auto gapShown = [&] {
        const TimeTrial* trial = test::ScreenOf<RaceScreen>(game).Session()->timeTrial();
        return trial && trial->playback() && trial->playback()->gap();
    };
    for (int frame = 0; frame < 3000 && !gapShown(); ++frame) {
        if (test::RaceOnScreen(game).Player->Lap == 1 && frame % 3 == 0) game.KeyDown.fill(false);
        else ApplyHeldKeys(game, pilot.Keys(game));
        runner.Step(1);
    }
    ASSERT_TRUE(gapShown());
    shoot("time-trial-ghost");

    // The player finishes in a time between the two records.
    RaceWorld& w = test::RaceOnScreen(game);
    w.Results[1] = TRaceResult{kPlayerCarId, 0, 37, 0};
    w.Player->FinishPlace = 1;
    w.Player->ControlsEnabled = false;
    w.NextPlace = 2;
    w.PlayerFinished = true;
    w.FinishDelay = 0;
    for (int i = 0; i < 200 && game.GameState == gsRace; ++i) runner.Step(1);
    ASSERT_EQ(game.GameState, gsRaceOver);
    while (test::ScreenOf<ResultsScreen>(game).FrameCount < 300) runner.Step(1);
    shoot("time-trial-results");
}

}  // namespace
}  // namespace zb
