#include "race/ResultsScreen.h"

#include <string>

#include "actors/TGameMenuScreen.h"
#include "actors/TPlayer.h"
#include "online/SendScore.h"
#include "platform/Gui.h"
#include "race/RaceClock.h"
#include "race/RacePages.h"
#include "race/RaceScreen.h"
#include "shell/Game.h"
#include "shell/Settings.h"
#include "track/RaceTimes.h"
#include "track/Unlock.h"

namespace zb {
namespace {

const FontSpec kResultsFont{"Arial Black", 20, {30, 30, 30, 255}};

constexpr int kFirstCountedFrame = 351;  // the count-up runs on frames after 350
constexpr int kWaitFrames = 101;         // between the end of the count and the next button

struct RevealStep {
    int frame, stage;
};
constexpr RevealStep kReveal[] = {{70, 1}, {140, 2}, {210, 3}, {280, 4}};

int FinishPlace(const Game& game) { return game.world.Player ? game.world.Player->FinishPlace : 0; }

bool HasResultRow(int place) { return place >= 1 && place <= kMaxResults; }

TRaceTime PlayerRaceTime(const Game& game) {
    const TRaceResult& r = game.world.Results[FinishPlace(game)];
    return TRaceTime{r.Hundredths, r.Seconds, r.Minutes};
}

TTrack& SelectedTrack(Game& game) { return game.catalogue.Tracks[game.catalogue.TrackIndex]; }

bool IsNewRecord(Game& game) {
    if (!HasResultRow(FinishPlace(game))) return false;
    TRaceTime time = PlayerRaceTime(game);
    return !IsNotFaster(time, SelectedTrack(game).BestTime);
}

void StoreBestTime(Game& game) {
    if (IsNewRecord(game)) SelectedTrack(game).BestTime = PlayerRaceTime(game);
}

int PointsForPlace(Game& game, int place) {
    if (place < 1 || place > 3) return 0;
    return SelectedTrack(game).PlacePoints[place - 1];
}

// One unlock stage, if the race's points carried the score to the current target.
bool UnlockOneStage(Game& game) {
    RaceScreenFields& rs = game.raceScreens;
    const int r = CheckUnlock(game, rs.ScoreBeforeRace, rs.RaceAward);
    if (r == kTracksUnlocked) rs.NewTracksUnlocked = true;
    if (r == kCarUnlocked) rs.NewCarUnlocked = true;
    if (r != kNothingUnlocked) UnlockNext(game);
    return r != kNothingUnlocked;
}

void CountUp(Game& game, int c) {
    RaceScreenFields& rs = game.raceScreens;
    if (c < kFirstCountedFrame || rs.Phase != ResultsPhase::Counting) return;
    if (game.RacePoints > 0) {
        game.AddScore(1);
        --game.RacePoints;
    } else {
        rs.Phase = ResultsPhase::Waiting;
        rs.WaitFrames = 0;
    }
}

// The pause starts on the frame the count ends; every frame after it shows the next button and
// tries one more unlock stage.
void PauseThenUnlock(Game& game) {
    RaceScreenFields& rs = game.raceScreens;
    if (rs.Phase == ResultsPhase::Waiting) {
        if (++rs.WaitFrames == kWaitFrames) rs.Phase = ResultsPhase::Answering;
    } else if (rs.Phase == ResultsPhase::Answering) {
        if (rs.Button1) rs.Button1->Visible = true;
        UnlockOneStage(game);
    }
}

void DrawCentred(Game& game, const std::string& text, int x, int y) {
    game.canvas().drawText(game.OmegaFont1, CentredLeft(game, text, x), y, text);
}

void DrawUnlockMessage(Game& game) {
    const RaceScreenFields& rs = game.raceScreens;
    if (!rs.NewTracksUnlocked && !rs.NewCarUnlocked) return;
    if (const Picture* banner = game.GameImageList.find("scr_av")) game.canvas().drawImage(*banner, 0, 150, 465);
    DrawCentred(game, rs.NewTracksUnlocked ? "New tracks are avaible!" : "New car is avaible!", 400, 480);
}

// Each file is tried even when the other fails: a failure has been reported by the settings
// files, the progress stays in memory and the player goes on to the track choice all the same.
void SaveAll(Game& game) {
    (void)SaveSettings(game);
    (void)SaveProgress(game);
}

// Either answer to the send question ends the race: progress is written before the race goes,
// so that closing the window later keeps it.
void LeaveToTrackChoice(Game& game, bool send) {
    if (game.GameState != gsRaceOver) return;  // a second click on the way out
    game.PlayEffect("check");
    StoreBestTime(game);
    while (UnlockOneStage(game)) {
    }
    SaveAll(game);
    BackToMenus(game, gsChooseTrack, "losemusic");
    if (send) SendScore(game);
}

}  // namespace

void EnterResults(Game& game) {
    RaceScreenFields& rs = game.raceScreens;
    if (game.MusicOn) {
        game.StopMusic("gamemusic");
        game.PlayMusic("losemusic");
    }
    game.ClearKeyReleased();
    game.KeyDown.fill(false);
    game.GameState = gsRaceOver;
    game.OmegaFont1 = kResultsFont;
    rs.ResultsStage = 0;
    CreatePageGui(game);
    rs.Button1 = AddPageButton(game, "bro_next", 472, 411, false, [&game] { ResultsNext(game); });
    rs.Button2 = AddPageButton(game, "b_no1", 375, 409, false, [&game] { ResultsNoSend(game); });
    rs.Button3 = AddPageButton(game, "b_yes1", 511, 409, false, [&game] { ResultsSend(game); });
    game.PlayEffect("finish");
    CreatePagePicture(game, 146, 129, "scr_raceover", "raceover");
    if (!rs.RaceScored) {
        game.RacePoints = PointsForPlace(game, FinishPlace(game));
        rs.RaceAward = game.RacePoints;
        rs.ScoreBeforeRace = game.Score;
        rs.RaceScored = true;
    }
    game.FrameCount = 0;
    rs.Phase = ResultsPhase::Counting;
    ShowMouseCursor(game, true);
    rs.NewCarUnlocked = false;
    rs.NewTracksUnlocked = false;
}

void LeaveResults(Game& game) {
    KillPagePicture(game);
    DestroyPageGui(game);
    game.OmegaSprite1.PurgeDead();
}

void ProcessResults(Game& game) {
    const int c = game.FrameCount;
    Canvas& canvas = game.canvas();
    canvas.clear();
    canvas.beginScene();
    game.OmegaSprite1.DrawAll(canvas);
    game.OmegaGUI1.Draw(canvas);
    MoveMouseCursor(game);
    for (const RevealStep& step : kReveal)
        if (step.frame == c) game.raceScreens.ResultsStage = step.stage;
    CountUp(game, c);
    PauseThenUnlock(game);
    game.FrameCount = c + 1;
    DrawResults(game);
    DrawUnlockMessage(game);
    DrawMouseCursor(game);
    canvas.endScene();
}

void DrawResults(Game& game) {
    const int stage = game.raceScreens.ResultsStage;
    const int place = FinishPlace(game);
    if (stage <= 0 || !HasResultRow(place)) return;
    DrawCentred(game, std::to_string(place), 518, 224);
    if (stage >= 2) {
        const std::string time = FormatRaceTime(PlayerRaceTime(game));
        DrawCentred(game, time, 518, 268);
        if (IsNewRecord(game))
            if (const Picture* mark = game.GameImageList.find("newrecord")) {
                const int textWidth = game.canvas().textWidth(game.OmegaFont1, time);
                game.canvas().drawImage(*mark, 0, static_cast<float>(403 + textWidth / 2), 298);
            }
    }
    if (stage >= 3) DrawCentred(game, std::to_string(game.RacePoints), 518, 314);
    if (stage >= 4) DrawCentred(game, std::to_string(game.Score), 518, 361);
}

void ResultsNext(Game& game) {
    RaceScreenFields& rs = game.raceScreens;
    if (game.GameState != gsRaceOver || !rs.Button1) return;  // already answered
    game.PlayEffect("check");
    StoreBestTime(game);
    rs.ResultsStage = 0;
    if (rs.GameMenuScreen) rs.GameMenuScreen->SetImage(game.GameImageList.find("scr_send"));
    if (rs.Button2) rs.Button2->Visible = true;
    if (rs.Button3) rs.Button3->Visible = true;
    if (rs.GuiPage) rs.GuiPage->RemoveButton(rs.Button1);
    rs.Button1 = nullptr;
}

void ResultsNoSend(Game& game) { LeaveToTrackChoice(game, false); }

void ResultsSend(Game& game) { LeaveToTrackChoice(game, true); }

}  // namespace zb
