#include "race/ResultsScreen.h"

#include <iostream>
#include <string>

#include "actors/TGameMenuScreen.h"
#include "actors/TPlayer.h"
#include "platform/Gui.h"
#include "race/RaceClock.h"
#include "race/RaceRecords.h"
#include "race/RaceScreen.h"
#include "race/RaceSession.h"
#include "race/RecordsPanel.h"
#include "race/Unlock.h"
#include "shell/Game.h"
#include "shell/Settings.h"
#include "track/BestTimesFile.h"
#include "track/RaceTimes.h"
#include "track/Records.h"

namespace zb {
namespace {

const FontSpec kResultsFont{"Arial Black", 20, {30, 30, 30, 255}};

constexpr int kFirstCountedFrame = 351;  // the count-up runs on frames after 350
constexpr int kWaitFrames = 101;         // between the end of the count and the next button

struct RevealStep {
    int frame, stage;
};
constexpr RevealStep kReveal[] = {{70, 1}, {140, 2}, {210, 3}, {280, 4}};

constexpr int kRecordsPanelX = 8, kRecordsPanelY = 4;

int FinishPlace(const RaceWorld& world) { return world.Player ? world.Player->FinishPlace : 0; }

bool HasResultRow(int place) { return place >= 1 && place <= kMaxResults; }

TRaceTime PlayerRaceTime(const RaceWorld& world) {
    const TRaceResult& r = world.Results[FinishPlace(world)];
    return TRaceTime{r.Hundredths, r.Seconds, r.Minutes};
}

TTrack& SelectedTrack(Game& game) { return zb::SelectedTrack(game.catalogue); }

// A time trial wins no points and unlocks nothing, and the track's best time is a race's.
bool IsTimeTrial(const Game& game) { return game.catalogue.Mode == RaceMode::TimeTrial; }

bool IsNewRecord(Game& game, const RaceWorld& world) {
    if (IsTimeTrial(game) || !HasResultRow(FinishPlace(world))) return false;
    TRaceTime time = PlayerRaceTime(world);
    return !IsNotFaster(time, SelectedTrack(game).BestTime);
}

// A player's own track has no place in the progress file: its best time is saved at once in a
// file of its own.
void StoreBestTime(Game& game, const RaceWorld& world) {
    if (!IsNewRecord(game, world)) return;
    TTrack& track = SelectedTrack(game);
    track.BestTime = PlayerRaceTime(world);
    if (!SelectedCustomTrack(game.catalogue)) return;
    const auto file = game.WorkPath(kBestTimesFile);
    if (!SaveBestTime(file, RecordKey(track.FileName), HundredthsOf(track.BestTime)))
        std::cerr << "The best time could not be saved in " << file.string() << "\n";
}

int PointsForPlace(Game& game, int place) {
    if (IsTimeTrial(game) || place < 1 || place > 3) return 0;
    return SelectedTrack(game).PlacePoints[place - 1];
}

// Each file is tried even when the other fails: a failure has been reported by the settings
// files, the progress stays in memory and the player goes on to the track choice all the same.
void SaveAll(Game& game) {
    (void)SaveSettings(game);
    (void)SaveProgress(game);
}

}  // namespace

ResultsScreen::ResultsScreen(Game& game, RaceScreen& race) : RacePage(game, race, gsRaceOver) {}

// One unlock stage, if the race's points carried the score to the current target.
bool ResultsScreen::UnlockOneStage() {
    const int r = CheckUnlock(game_, race_.Scoring.ScoreBefore, race_.Scoring.Award);
    if (r == kTracksUnlocked) NewTracksUnlocked = true;
    if (r == kCarUnlocked) NewCarUnlocked = true;
    if (r != kNothingUnlocked) UnlockNext(game_);
    return r != kNothingUnlocked;
}

void ResultsScreen::CountUp(int c) {
    if (c < kFirstCountedFrame || phase_ != ResultsPhase::Counting) return;
    if (game_.RacePoints > 0) {
        game_.AddScore(1);
        --game_.RacePoints;
    } else {
        phase_ = ResultsPhase::Waiting;
        waitFrames_ = 0;
    }
}

// The pause starts on the frame the count ends; every frame after it shows the next button and
// tries one more unlock stage.
void ResultsScreen::PauseThenUnlock() {
    if (phase_ == ResultsPhase::Waiting) {
        if (++waitFrames_ == kWaitFrames) phase_ = ResultsPhase::Answering;
    } else if (phase_ == ResultsPhase::Answering) {
        if (Button1) Button1->Visible = true;
        UnlockOneStage();
    }
}

void ResultsScreen::DrawCentred(const std::string& text, int x, int y) {
    game_.canvas().drawText(game_.OmegaFont1, CentredLeft(game_, text, x), y, text);
}

void ResultsScreen::DrawUnlockMessage() {
    if (!NewTracksUnlocked && !NewCarUnlocked) return;
    if (const Picture* banner = game_.GameImageList.find("scr_av")) game_.canvas().drawImage(*banner, 0, 150, 465);
    DrawCentred(NewTracksUnlocked ? "New tracks are avaible!" : "New car is avaible!", 400, 480);
}

// Either answer to the send question ends the race: progress is written before the race goes,
// so that closing the window later keeps it.
void ResultsScreen::LeaveToTrackChoice(bool send) {
    if (Leaving()) return;  // a second click on the way out
    game_.PlayEffect("check");
    StoreBestTime(game_, race_.World());
    while (UnlockOneStage()) {
    }
    SaveAll(game_);
    BackToMenus(game_, gsChooseTrack, "losemusic");
    if (send && game_.scoreSending) game_.scoreSending->Send(game_);
}

void ResultsScreen::Enter() {
    if (game_.MusicOn) {
        game_.StopMusic("gamemusic");
        game_.PlayMusic("losemusic");
    }
    game_.ClearKeyReleased();
    game_.KeyDown.fill(false);
    game_.OmegaFont1 = kResultsFont;
    ResultsStage = 0;
    Button1 = AddPageButton("bro_next", 472, 411, false, [this] { ResultsNext(); });
    Button2 = AddPageButton("b_no1", 375, 409, false, [this] { ResultsNoSend(); });
    Button3 = AddPageButton("b_yes1", 511, 409, false, [this] { ResultsSend(); });
    game_.PlayEffect("finish");
    CreatePagePicture(146, 129, "scr_raceover", "raceover");
    RaceScoring& scoring = race_.Scoring;
    if (!scoring.Scored) {
        game_.RacePoints = PointsForPlace(game_, FinishPlace(race_.World()));
        scoring.Award = game_.RacePoints;
        scoring.ScoreBefore = game_.Score;
        scoring.Records = AddRaceRecords(game_, race_.World());
        if (RaceSession* session = race_.Session()) session->Finish();
        scoring.Scored = true;
    }
    FrameCount = 0;
    phase_ = ResultsPhase::Counting;
    ShowMouseCursor(game_, true);
    NewCarUnlocked = false;
    NewTracksUnlocked = false;
}

void ResultsScreen::Process() {
    const int c = FrameCount;
    Canvas& canvas = game_.canvas();
    canvas.clear();
    canvas.beginScene();
    game_.OmegaSprite1.DrawAll(canvas);
    game_.OmegaGUI1.Draw(canvas);
    MoveMouseCursor(game_);
    for (const RevealStep& step : kReveal)
        if (step.frame == c) ResultsStage = step.stage;
    CountUp(c);
    PauseThenUnlock();
    FrameCount = c + 1;
    DrawResults();
    DrawRecords();
    DrawUnlockMessage();
    DrawMouseCursor(game_);
    canvas.endScene();
}

void ResultsScreen::DrawResults() {
    const int stage = ResultsStage;
    const int place = FinishPlace(race_.World());
    if (stage <= 0 || !HasResultRow(place)) return;
    DrawCentred(std::to_string(place), 518, 224);
    if (stage >= 2) {
        const std::string time = FormatRaceTime(PlayerRaceTime(race_.World()));
        DrawCentred(time, 518, 268);
        if (IsNewRecord(game_, race_.World()))
            if (const Picture* mark = game_.GameImageList.find("newrecord")) {
                const int textWidth = game_.canvas().textWidth(game_.OmegaFont1, time);
                game_.canvas().drawImage(*mark, 0, static_cast<float>(403 + textWidth / 2), 298);
            }
    }
    if (stage >= 3) DrawCentred(std::to_string(game_.RacePoints), 518, 314);
    if (stage >= 4) DrawCentred(std::to_string(game_.Score), 518, 361);
}

// Above the results picture, clear of the race information in the top right corner.
void ResultsScreen::DrawRecords() {
    const std::optional<RecordsAdded>& records = race_.Scoring.Records;
    if (!records) return;
    DrawRecordsPanel(game_.canvas(), kRecordsPanelX, kRecordsPanelY, RecordsPanelShape::Wide, records->track,
                     game_.catalogue.Mode, RecordsHighlight{records->racePlace, records->lapPlace});
}

// A time trial changes no score, so there is none to send: on to the track choice.
void ResultsScreen::ResultsNext() {
    if (Leaving() || !Button1) return;  // already answered
    if (IsTimeTrial(game_)) {
        LeaveToTrackChoice(false);
        return;
    }
    game_.PlayEffect("check");
    StoreBestTime(game_, race_.World());
    ResultsStage = 0;
    if (GameMenuScreen) GameMenuScreen->SetImage(game_.GameImageList.find("scr_send"));
    if (Button2) Button2->Visible = true;
    if (Button3) Button3->Visible = true;
    if (GuiPage()) GuiPage()->RemoveButton(Button1);
    Button1 = nullptr;
}

}  // namespace zb
