/*
 * Races a player-made track and checks that it leaves the season untouched. CustomTrackRace
 * extends RaceFixture. AddExample loads the example track source, cuts it to one lap and appends
 * it to the catalogue's custom tracks, returning the index it is listed under. Page fetches the
 * results screen. The test drives to the finish, clicks through the results back to track choice,
 * and expects score, unlocks and the built-in tracks' best times unchanged. The track's own best
 * time goes to the best-times file instead.
 */
#include "race/RaceFixture.h"
#include "race/ResultsScreen.h"
#include "track/BestTimesFile.h"
#include "track/CustomTracks.h"
#include "track/RaceTimes.h"

namespace zb::test {
namespace {

class CustomTrackRace : public RaceFixture {
protected:
    // The README's example, listed after the twelve tracks, over one lap.
    int AddExample() {
        // An empty error means the source loaded. EXPECT lets the test go on, so a load error
        // shows alongside the later failures.
        CustomTrack example = LoadCustomTrack(std::filesystem::path(ZB_SOURCE_DIR) / "docs/example-track.trk");
        EXPECT_EQ(example.error, "");
        example.track.Laps = 1;
        game.catalogue.CustomTracks.push_back(std::move(example));
        return LastListedTrackIndex(game.catalogue);
    }
    ResultsScreen& Page() { return ScreenOf<ResultsScreen>(game); }
};

TEST_F(CustomTrackRace, IsDrivenToTheFinishAndAwardsNoPointsUnlocksNothingAndKeepsItsTimeOutOfTheProgress) {
    game.Score = game.TargetScore - 1;  // a single point would unlock the next tracks
    const auto timesBefore = game.catalogue.Tracks;
    StartRaceOn(AddExample());
    ASSERT_TRUE(DriveToFinish(20 * 60 * 90));
    // Steps up to 400 more frames for the game to move from racing to race over.
    for (int i = 0; i < 400 && game.GameState == gsRace; ++i) Step();
    ASSERT_EQ(game.GameState, gsRaceOver);
    while (game.GameState == gsRaceOver && !Page().Button1->Visible) Step();
    ClickButton(Page().Button1);
    ClickButton(Page().Button2);  // no score sending
    ASSERT_EQ(game.GameState, gsChooseTrack);

    EXPECT_EQ(game.Score, game.TargetScore - 1);
    EXPECT_EQ(game.TracksUnlocked, 3);
    EXPECT_EQ(game.CarsUnlocked, 2);
    EXPECT_EQ(game.UnlockStage, 0);
    const TRaceTime best = game.catalogue.CustomTracks[0].track.BestTime;
    // A minutes value below kNoTimeMinutes shows that a time was recorded for the track.
    EXPECT_LT(best.Minutes, kNoTimeMinutes);
    EXPECT_EQ(LoadBestTimes(work.path() / kBestTimesFile), (BestTimes{{"example-track.trk", HundredthsOf(best)}}))
        << "kept for the next game in a file of its own";
    for (std::size_t i = 0; i < timesBefore.size(); ++i)
        EXPECT_EQ(game.catalogue.Tracks[i].BestTime, timesBefore[i].BestTime)
            << "entry " << i << " of the progress file takes no time of a player's track";
}

}  // namespace
}  // namespace zb::test
