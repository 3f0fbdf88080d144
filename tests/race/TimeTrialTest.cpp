// Time trials: alone on the track against the ghost of the best lap, no points, no unlocks;
// the record tables on the track choice and the results.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "actors/TGhostCar.h"
#include "menus/TrackChoicePage.h"
#include "platform/PadInputs.h"
#include "race/HeadlessRace.h"
#include "race/RaceFixture.h"
#include "race/ResultsScreen.h"
#include "race/TimeTrial.h"
#include "support/RaceOnScreen.h"
#include "track/GhostFile.h"
#include "track/RecordsFile.h"

namespace zb {
namespace {

// Scans the sprite list for the one named "ghost" and returns nullptr when no ghost car is shown.
const Sprite* GhostCar(Game& game) {
    for (int i = 0; i < game.OmegaSprite1.SpriteCount(); ++i)
        if (game.OmegaSprite1.SpriteAt(i)->Name == "ghost") return game.OmegaSprite1.SpriteAt(i);
    return nullptr;
}

// Both runs of the replay test use these same options and the same working directory. The second
// run therefore finds the ghost file the first run wrote there.
HeadlessRaceOptions ThreeLapTimeTrial(const std::filesystem::path& work) {
    HeadlessRaceOptions o;
    o.dataRoot = ZB_BIN_DIR;
    o.track = 2;
    o.laps = 3;
    o.timeTrial = true;
    o.workDir = work;
    return o;
}

// The first run must have no computer cars and no ghost. The ghost id is taken on the first frame
// and used afterwards to load what the run saved.
TEST(TimeTrial, AGhostRecordedInOneTimeTrialReplaysFrameExactlyInTheNext) {
    test::TempDir work;
    HeadlessRaceOptions first = ThreeLapTimeTrial(work.path());
    std::optional<GhostId> id;
    int computerCars = 0, ghostFrames = 0;
    first.afterFrame = [&](Game& game, int) {
        // The id is taken only once, from the first frame, and that value is kept.
        if (!id) id = SelectedGhostId(game);
        computerCars += test::RaceOnScreen(game).EnemyCount;
        ghostFrames += GhostCar(game) != nullptr;
    };
    ASSERT_TRUE(RunHeadlessRace(first).playerFinished);
    EXPECT_EQ(computerCars, 0);
    EXPECT_EQ(ghostFrames, 0) << "no ghost before the first time trial";
    std::ostringstream notes;
    // `notes` collects the loader's messages so that a failed load prints why.
    const std::optional<GhostLap> ghost = LoadGhost(work.path(), *id, notes);
    ASSERT_TRUE(ghost) << notes.str();

    // The same drive again: in the lap the ghost was made of, the ghost car covers the
    // player's car on every frame; in the other laps it is seen apart from it.
    HeadlessRaceOptions second = ThreeLapTimeTrial(work.path());
    // Counts the frames where the visible ghost matches the player, within 0.01 in X, Y and Angle
    // and with the same pattern, against the frames where it does not. Frames with no visible
    // ghost count as neither.
    int covering = 0, apart = 0;
    second.afterFrame = [&](Game& game, int) {
        const Sprite* g = GhostCar(game);
        const TPlayer& p = *test::RaceOnScreen(game).Player;
        if (!g || !g->Visible) return;
        const bool same = std::abs(g->X - p.X) < 0.01f && std::abs(g->Y - p.Y) < 0.01f &&
                          std::abs(g->Angle - p.Angle) < 0.01f && g->PatternIndex == p.PatternIndex;
        ++(same ? covering : apart);
    };
    ASSERT_TRUE(RunHeadlessRace(second).playerFinished);
    // Every frame stored in the ghost must meet the player exactly once, so the count must equal
    // the number of frames in the lap file.
    EXPECT_EQ(covering, static_cast<int>(ghost->frames.size()));
    EXPECT_GT(apart, 100);
}

// Fixture for the time-trial pages. Records live in the fixture's working directory, so every test
// starts with an empty record file.
class TimeTrialPages : public test::RaceFixture {
protected:
    const TTrack& Track(int i) { return game.catalogue.Tracks[i]; }
    ResultsScreen& Results() { return test::ScreenOf<ResultsScreen>(game); }
    void StepResultsTo(int frame) {
        while (game.GameState == gsRaceOver && Results().FrameCount < frame) Step();
    }
    // Reads the record file from disk, not from memory, so the tests see what was actually saved.
    RecordBook SavedRecords() { return LoadRecords(work.path() / kRecordsFile); }
    // The value the track page writes beside "Opponents:".
    std::string OpponentsShown() const {
        int row = -1;
        for (const auto& t : canvas.frameTexts)
            if (t.text == "Opponents:") row = t.y;
        for (const auto& t : canvas.frameTexts)
            if (t.y == row && t.text != "Opponents:") return t.text;
        return "<nothing>";
    }
};

// The score is one short of the target, so any award at all would unlock something. The checks
// then show that nothing changes.
TEST_F(TimeTrialPages, ATimeTrialAwardsNoPointsUnlocksNothingAndKeepsTheRaceBestTime) {
    game.Score = game.TargetScore - 1;
    const TRaceTime bestBefore = Track(0).BestTime;
    game.PlayerName = "Ann";
    game.catalogue.Mode = RaceMode::TimeTrial;
    OpenResults(0, 1, {0, 30, 0});
    EXPECT_EQ(test::RaceOnScreen(game).EnemyCount, 0);
    StepResultsTo(700);
    // Without points there is nothing to send, so the send button stays hidden.
    EXPECT_FALSE(Results().Button3->Visible);
    ClickButton(Results().Button1);
    ASSERT_EQ(game.GameState, gsChooseTrack) << "no score to send: on to the track choice";
    EXPECT_FALSE(game.scoreSending && game.scoreSending->Busy());
    EXPECT_EQ(game.Score, game.TargetScore - 1);
    EXPECT_EQ(game.TracksUnlocked, 3);
    EXPECT_EQ(game.UnlockStage, 0);
    EXPECT_EQ(Track(0).BestTime, bestBefore) << "the track's best time stays a race's";

    // Track 0's records are stored under the key "data4.prd".
    const TrackRecords saved = SavedRecords().at("data4.prd");
    ASSERT_EQ(saved.Table(RaceMode::TimeTrial, RecordKind::RaceTime).entries().size(), 1u);
    const RecordEntry& entry = saved.Table(RaceMode::TimeTrial, RecordKind::RaceTime).entries()[0];
    // The raced {0, 30, 0} is stored as 3000, together with the player's name, the car and today's
    // date.
    EXPECT_EQ(entry, (RecordEntry{3000, "Ann", game.catalogue.Cars[0].Name, TodaysDate()}));
    EXPECT_TRUE(saved.Table(RaceMode::Race, RecordKind::RaceTime).empty());
}

// A race record stored earlier is drawn on the page beside the one just raced: 2900 appears as
// 0:29:00 and the new time as 0:30:00.
TEST_F(TimeTrialPages, TheResultsShowTheRaceAmongTheTracksRecords) {
    const RecordEntry older{2900, "Bo", "Turbo", "2026-01-02"};
    ASSERT_TRUE(AddRecords(work.path() / kRecordsFile, "data4.prd", RaceMode::Race, older, std::nullopt).saved);
    OpenResults(0, 2, {0, 30, 0});
    Step();
    EXPECT_TRUE(canvas.Shows("RECORDS"));
    EXPECT_TRUE(canvas.Shows("0:29:00"));
    EXPECT_TRUE(canvas.Shows("0:30:00"));
    EXPECT_TRUE(canvas.Shows("Bo"));
    ASSERT_TRUE(Race().Scoring.Records);
    EXPECT_EQ(Race().Scoring.Records->racePlace, 2);
}

// Each mode has its own table. 6507 is drawn as 1:05:07, and the time-trial 5432 as 0:54:32, only
// once the switch is on.
TEST_F(TimeTrialPages, TheTrackPageShowsTheRecordsOfTheChosenKindAndTheSwitchOnlyForOpenTracks) {
    const auto file = work.path() / kRecordsFile;
    AddRecords(file, "data4.prd", RaceMode::Race, RecordEntry{6507, "Ann", "Speeder", "2026-12-13"}, std::nullopt);
    AddRecords(file, "data4.prd", RaceMode::TimeTrial, RecordEntry{5432, "Bo", "Turbo", "2026-12-13"}, std::nullopt);
    game.screens.GoTo(gsChooseTrack);
    Step(30);
    auto& page = test::ScreenOf<TrackChoicePage>(game);
    ASSERT_NE(page.TimeTrialSwitch, nullptr);
    EXPECT_TRUE(page.TimeTrialSwitch->Visible);
    EXPECT_EQ(game.catalogue.Mode, RaceMode::Race);
    EXPECT_TRUE(canvas.Shows("1:05:07"));
    EXPECT_FALSE(canvas.Shows("0:54:32"));

    ClickButton(page.TimeTrialSwitch);
    Step();
    EXPECT_EQ(game.catalogue.Mode, RaceMode::TimeTrial);
    EXPECT_TRUE(canvas.Shows("TIME TRIAL RECORDS"));
    EXPECT_TRUE(canvas.Shows("0:54:32"));

    // Pressing Right from index 2 moves to index 3. With three tracks open that track is locked,
    // so both the switch and the records are hidden.
    game.catalogue.TrackIndex = 2;
    Press(vk::Right);  // on to the fourth track, still locked
    Step(2);
    EXPECT_FALSE(page.TimeTrialSwitch->Visible);
    EXPECT_FALSE(canvas.Shows("TIME TRIAL RECORDS"));
}

// Keys and pads reach the switch as they reach every other control of the page: Space, which
// a pad's X button gives.
TEST_F(TimeTrialPages, SpaceWorksTheSwitchOnOpenTracksOnly) {
    game.screens.GoTo(gsChooseTrack);
    Step(30);
    // The count of the "check" sound lets the test confirm that one Space press gave exactly one
    // switch.
    const int clicks = EffectCount("check");
    Press(vk::Space);
    Step(2);  // a key's frame ends without drawing
    EXPECT_EQ(game.catalogue.Mode, RaceMode::TimeTrial);
    EXPECT_EQ(EffectCount("check"), clicks + 1);
    EXPECT_EQ(OpponentsShown(), "none") << "no opponents in a time trial";
    // A pad press and release toggles the mode back to racing.
    runner.PadDown(pad::X);
    runner.PadUp(pad::X);
    Step(2);
    EXPECT_EQ(game.catalogue.Mode, RaceMode::Race);
    EXPECT_EQ(OpponentsShown(), std::to_string(Track(0).Opponents));

    game.catalogue.TrackIndex = 2;
    Press(vk::Right);  // the fourth track, locked
    Step();
    // On a locked track Space neither switches the mode nor leaves the page.
    Press(vk::Space);
    Step();
    EXPECT_EQ(game.catalogue.Mode, RaceMode::Race);
    EXPECT_EQ(game.GameState, gsChooseTrack);
}

}  // namespace
}  // namespace zb
