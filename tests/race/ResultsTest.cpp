/*
 * Exercises the results page that follows a race, driven frame by frame through the `Results`
 * fixture. `OpenResults(track, place, time)` puts the page up with a finished race, and
 * `StepResultsTo` runs frames until the page's `FrameCount` reaches a given value. The tests pin
 * down when things happen: points are added one per frame from frame 351, and the Next button and
 * any unlock come about 101 frames after the counting ends. They also cover how a best time is
 * taken, what is written when the page is left, that a race is scored once even if the page is
 * entered again, and that a race driven to the finish reaches the page with its points.
 */
#include "race/RaceFixture.h"
#include "race/ResultsScreen.h"
#include "shell/Settings.h"
#include "support/RaceOnScreen.h"

namespace zb::test {
namespace {

// Shared helpers for the results tests. Every accessor reads the live `game`, so each value
// reflects the frames stepped so far.
class Results : public RaceFixture {
protected:
    // Returns a reference into the catalogue, so a change the page makes to a track shows up here
    // straight away.
    const TTrack& Track(int i) { return game.catalogue.Tracks[i]; }
    // Steps the results page until its frame counter reaches `frame` (frame c runs while it is c).
    void StepResultsTo(int frame) {
        while (game.GameState == gsRaceOver && Page().FrameCount < frame) Step();
    }
    ResultsScreen& Page() { return ScreenOf<ResultsScreen>(game); }
    // `Button1` is the button the tests click to move on from the results, and it stays hidden
    // until the counting is done.
    GuiButton* Next() { return Page().Button1; }
};

TEST_F(Results, FourthPlaceWinsNothingAndTheNextButtonComesAtFrame452) {
    const int score = game.Score = 120;
    OpenResults(0, 4, {0, 30, 2});
    // This stops with `FrameCount` at 452 before frame 452 has run, so the button must still be
    // hidden.
    StepResultsTo(452);
    EXPECT_FALSE(Next()->Visible);
    Step();  // frame 452
    EXPECT_TRUE(Next()->Visible);
    EXPECT_EQ(game.Score, score);
    // The finishing place is drawn on the page as the digit.
    EXPECT_TRUE(canvas.Shows("4"));
}

// The score is started at half the race's points below 300, so the award crosses the first target
// partway through. For example, with 100 points the score starts at 250, reaches 350 after frame
// 450, and the unlock comes at frame 552.
TEST_F(Results, WinningCountsThePointsOneAFrameAndUnlocksTracksAtTheTarget) {
    const int points = Track(0).PlacePoints[0];
    ASSERT_GT(points, 0);
    game.Score = 300 - points / 2;
    const int start = game.Score;
    OpenResults(0, 1, {0, 30, 2});
    // Frames 0 to 350 leave the score alone.
    StepResultsTo(351);
    EXPECT_EQ(game.Score, start);
    Step();
    EXPECT_EQ(game.Score, start + 1);
    // This runs frames 351 to 350 + points, which is one point a frame, so exactly `points` have
    // been added.
    StepResultsTo(351 + points);
    EXPECT_EQ(game.Score, start + points);
    EXPECT_FALSE(Page().NewTracksUnlocked);
    // The unlock does not come when the count reaches the target. It comes with the frame at 452 +
    // points, the same gap after the counting as the button's 452 after nothing.
    StepResultsTo(452 + points);
    Step();
    EXPECT_TRUE(Page().NewTracksUnlocked);
    // These are the values of the first unlock stage: tracks 3 and 4 open and the target moves
    // from 300 to 700.
    EXPECT_EQ(game.TracksUnlocked, 5);
    EXPECT_TRUE(Track(3).Unlocked && Track(4).Unlocked);
    EXPECT_EQ(game.TargetScore, 700);
    // The unlock message and the score picture are drawn in the frame after the unlock.
    Step();
    EXPECT_TRUE(canvas.Shows("New tracks are avaible!"));
    EXPECT_NE(canvas.Find("scr_av"), nullptr);
    EXPECT_TRUE(canvas.Shows(std::to_string(start + points)));
}

// When one award passes two targets, the second stage follows on the very next frame instead of
// waiting for more counting.
TEST_F(Results, PointsCrossingTwoTargetsUnlockTwoStagesOnConsecutiveFrames) {
    const int points = Track(0).PlacePoints[0];
    game.Score = 300 - points / 2;
    game.UnlockThresholds[0] = points / 4;  // the next target also lies within this race's points
    OpenResults(0, 1, {0, 30, 2});
    StepResultsTo(452 + points);
    EXPECT_EQ(game.UnlockStage, 0);
    Step();
    EXPECT_EQ(game.UnlockStage, 1);
    // Stage 1 raises the car count to 2, and stage 2 raises it to 3.
    EXPECT_EQ(game.CarsUnlocked, 2);
    Step();
    EXPECT_EQ(game.UnlockStage, 2);
    EXPECT_EQ(game.CarsUnlocked, 3);
    EXPECT_TRUE(Page().NewCarUnlocked);
    EXPECT_TRUE(canvas.Shows("New tracks are avaible!")) << "the tracks message wins";
    // Further frames add no third stage, because the award has already been used up.
    Step(5);
    EXPECT_EQ(game.UnlockStage, 2);
}

// Holds the stored best time before the race, the raced time, and whether the page should take the
// raced time as the new best.
struct RecordCase {
    TRaceTime best, raced;
    bool record;
};

class ResultsRecord : public Results, public testing::WithParamInterface<RecordCase> {};

// Track 1 is raced in place 2, so the points looked up are `PlacePoints[1]`.
TEST_P(ResultsRecord, IsTakenOnlyForAStrictlyFasterTime) {
    const RecordCase& c = GetParam();
    game.catalogue.Tracks[1].BestTime = c.best;
    OpenResults(1, 2, c.raced);
    // The record marker is looked for on the frame drawn at 140.
    StepResultsTo(140);
    Step();
    EXPECT_EQ(canvas.Find("newrecord") != nullptr, c.record);
    // The best time is compared only after Next is clicked, which shows it is stored when the page
    // moves on and not while it counts.
    StepResultsTo(460 + Track(1).PlacePoints[1]);
    ClickButton(Next());
    EXPECT_EQ(Track(1).BestTime, c.record ? c.raced : c.best);
}

// The second case expects no record for an equal time, so only a strictly smaller time replaces
// the best.
INSTANTIATE_TEST_SUITE_P(Times, ResultsRecord,
                         testing::Values(RecordCase{kNoTime, {40, 12, 3}, true},  // first finish of the track
                                         RecordCase{{40, 12, 3}, {40, 12, 3}, false},
                                         RecordCase{{40, 12, 3}, {39, 12, 3}, true},
                                         RecordCase{{0, 0, 1}, {99, 59, 0}, true}));

// The parameter chooses whether the send button (`Button3`) or the no-send button (`Button2`) is
// pressed after Next.
class ResultsLeaving : public Results, public testing::WithParamInterface<bool> {};

// A score of 290 plus a win crosses the 300 target, so there is unlocked progress to save.
TEST_P(ResultsLeaving, WritesSettingsAndProgressSoThatClosingLaterKeepsThem) {
    const bool send = GetParam();
    game.Score = 290;
    OpenResults(0, 1, {11, 22, 1});
    StepResultsTo(470 + Track(0).PlacePoints[0]);
    ClickButton(Next());
    EXPECT_FALSE(std::filesystem::exists(work.path() / "Configdat.cfg")) << "not before the page is left";
    ClickButton(send ? Page().Button3 : Page().Button2);
    ASSERT_EQ(game.GameState, gsChooseTrack);
    EXPECT_TRUE(std::filesystem::exists(work.path() / "Config.cfg"));

    // A second `Game` is built on the same working directory with its own canvas, audio, window
    // and loader. The only thing it shares with the first game is what was written to disk.
    NullCanvas canvas2;
    RecordingAudio audio2;
    HeadlessWindow window2;
    StubPictureLoader loader2;
    Game reloaded(Platform{canvas2, audio2, window2, loader2, ZB_BIN_DIR, work.path()});
    BuildTrackCatalogue(reloaded.catalogue);
    BuildCarCatalogue(reloaded.catalogue);
    // The score, the unlocks and the track's best time must all come back from the files written
    // when the page was left.
    LoadProgress(reloaded);
    EXPECT_EQ(reloaded.Score, game.Score);
    EXPECT_EQ(reloaded.TracksUnlocked, 5);
    EXPECT_EQ(reloaded.TargetScore, 700);
    EXPECT_EQ(reloaded.catalogue.Tracks[0].BestTime, (TRaceTime{11, 22, 1}));
}

INSTANTIATE_TEST_SUITE_P(Answers, ResultsLeaving, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Send" : "NoSend"; });

// The score must not grow again when the page is shown a second time for the same race.
TEST_F(Results, ARaceIsNeverCountedTwice) {
    const int points = Track(0).PlacePoints[0];
    game.Score = 0;
    OpenResults(0, 1, {0, 30, 2});
    StepResultsTo(460 + points);
    ASSERT_EQ(game.Score, points);
    // Entering the page again restarts its frame count, so a counting pass that scored again would
    // raise the score to 2 × points.
    game.screens.GoTo(gsRaceOver);  // the page entered again for the same race
    StepResultsTo(460 + points);
    EXPECT_EQ(game.Score, points);

    ClickButton(Next());
    GuiButton* no = Page().Button2;
    // The click lands 5 pixels inside the button's top-left corner.
    const auto x = static_cast<int>(no->X) + 5, y = static_cast<int>(no->Y) + 5;
    runner.Click(x, y);
    runner.Click(x, y);  // both clicks queued before the next frame
    // Of the two queued clicks, the first leaves the page. The second must neither act on the next
    // screen nor score the race again.
    Step(3);
    EXPECT_EQ(game.GameState, gsChooseTrack);
    EXPECT_EQ(game.Score, points);
}

// An actual race is driven, not a finish put in place by hand, so the whole path from the finish
// line to the results is covered.
TEST_F(Results, ARaceDrivenToTheFinishIsScored) {
    game.Score = 0;
    StartRaceOn(0);
    // A single lap keeps the drive short.
    test::RaceOnScreen(game).LapCount = 1;
    ASSERT_TRUE(DriveToFinish(90 * 240)) << "lap " << Player().Lap << ", next check line " << Player().NextCheckLine;
    const int place = Player().FinishPlace;
    ASSERT_GE(place, 1);
    // `Results` is indexed by finishing place, starting at 1.
    EXPECT_EQ(test::RaceOnScreen(game).Results[place].CarId, kPlayerCarId);
    // These frames take the game from the finish over to the results page.
    Step(151);
    ASSERT_EQ(game.GameState, gsRaceOver);
    // Places below 3rd score nothing, the same as in the fourth-place test.
    const int points = place <= 3 ? Track(0).PlacePoints[place - 1] : 0;
    StepResultsTo(460 + points);
    EXPECT_EQ(game.Score, points);
    EXPECT_TRUE(Next()->Visible);
}

}  // namespace
}  // namespace zb::test
