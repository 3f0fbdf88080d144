#include "race/RaceScreen.h"

#include <algorithm>
#include <string>

#include "actors/TBegArrows.h"
#include "race/RaceSession.h"
#include "actors/TEnemyCar.h"
#include "actors/TPlayer.h"
#include "menus/MenuFrame.h"
#include "platform/Keys.h"
#include "race/InputRecorder.h"
#include "race/RaceClock.h"
#include "race/RacePages.h"
#include "race/StartLights.h"
#include "shell/Game.h"
#include "shell/PictureLoading.h"
#include "track/Path.h"
#include "track/RaceSetUp.h"

namespace zb {
namespace {

constexpr int kFinishDelayFrames = 150;

const FontSpec kHudFont{"Arial Black", 11, {255, 255, 255, 255}};
const FontSpec kLoadingFont{"Arial Black", 55, {255, 255, 255, 255}};

void ShowLoadingPicture(Game& game) {
    Canvas& canvas = game.canvas();
    canvas.clear();
    canvas.beginScene();
    if (const Picture* back = game.OmegaImageList1.find("splash_back")) canvas.drawImage(*back, 0, 0, 0, 255);
    game.OmegaFont1 = kLoadingFont;
    canvas.drawText(game.OmegaFont1, 326, 312, "LOADING...");
    canvas.endScene();
}

void LoadRacePictures(Game& game) {
    ShowLoadingPicture(game);
    LoadGamePictures(game, game.GameImageList, PictureContainer::Race);
    game.RaceImagesPending = false;
}

template <class F>
void ForEachEnemy(Game& game, F f) {
    for (int i = 0; i < game.world.EnemyCount; ++i)
        if (TEnemyCar* car = game.world.EnemyCars[i]) f(*car);
}

void StepStart(Game& game, int c) {
    RaceWorld& w = game.world;
    if (c >= kGreenLightFrame && c < kLightsOutFrame && w.BegArrows)
        w.BegArrows->Alpha = static_cast<uint8_t>(std::max(0, w.BegArrows->Alpha - 5));
    if (c < kGreenLightFrame) ForEachEnemy(game, [](TEnemyCar& car) { car.Speed = 0; });
    if (c == kGreenLightFrame) {
        if (w.Player) w.Player->ControlsEnabled = true;
        game.RaceTimerEnabled = true;
        ForEachEnemy(game, [](TEnemyCar& car) { car.Driving = true; });
    }
    if (c == kLightsOutFrame && w.BegArrows) {
        w.BegArrows->Dead();
        w.BegArrows = nullptr;
        game.OmegaSprite1.PurgeDead();
    }
    if (c >= 0 && c <= kLastCountedFrame) game.FrameCount = c + 1;
}

void StepFinish(Game& game) {
    RaceWorld& w = game.world;
    if (w.PlayerFinished) {
        if (game.ScreenTimer == kFinishDelayFrames) {
            game.RaceTimerEnabled = false;
            EnterScreen(game, gsRaceOver);
        } else {
            ++game.ScreenTimer;
        }
    }
    if (w.EnemyCount + 2 == w.NextPlace) game.RaceTimerEnabled = false;
}

void AnswerKeys(Game& game) {
    if (game.TakeKeyRelease(vk::Escape)) EnterScreen(game, gsExitRace);
    // Both markers go, whichever key was let go.
    if (game.TakeKeyRelease(vk::F1) | game.TakeKeyRelease(vk::KeyP)) EnterScreen(game, gsPause);
    game.TakeKeyRelease(vk::Return);
}

}  // namespace

void StartRace(Game& game) {
    if (game.MusicOn) {
        game.StopMusic("menumusic");
        game.PlayMusic("gamemusic");
    }
    CloseMenuBackground(game);
    LeaveScreen(game, gsChooseCar);
    if (game.RaceImagesPending) LoadRacePictures(game);
    EnterScreen(game, gsRace);
}

void EnterRace(Game& game) {
    game.ClearKeyReleased();
    game.OmegaFont1 = kHudFont;
    game.GameState = gsRace;
    RaceWorld& w = game.world;
    w.NextPlace = 1;
    w.Results.fill(TRaceResult{});
    game.raceScreens.RaceScored = false;
    game.raceScreens.Session = RaceSession::Start(game, RaceSession::Kind::Race);
    if (!game.raceScreens.Session) {
        // A track that cannot be built sends the player back to the track choice.
        BackToMenus(game, gsChooseTrack, "gamemusic");
        return;
    }
    game.RacePoints = 0;
    game.FrameCount = 0;
    ShowMouseCursor(game, false);
    BeginInputRecording(game);
}

void LeaveRace(Game& game) {
    if (game.raceScreens.Session) SaveInputRecording(game);
    game.RaceTimerEnabled = false;
    game.raceScreens.Session.reset();
}

void BackToMenus(Game& game, TGameState page, std::string_view raceMusic) {
    if (game.MusicOn) {
        game.StopMusic(raceMusic);
        game.PlayMusic("menumusic");
    }
    if (game.GameState != gsRace) LeaveScreen(game, game.GameState);
    LeaveScreen(game, gsRace);
    EnterScreen(game, page);
    CreateMenuBackground(game);
}

void ProcessRace(Game& game) {
    const int c = game.FrameCount;
    Canvas& canvas = game.canvas();
    SpriteEngine& engine = game.OmegaSprite1;
    RecordInputFrame(game);
    canvas.clear();
    engine.PurgeDead();
    canvas.beginScene();
    engine.DrawAll(canvas);
    if (game.raceScreens.Session) game.raceScreens.Session->MoveWorld();
    ShowStartLights(game, c);
    StepStart(game, c);
    DrawRaceInfo(game);
    ScrollPathPoints(game.world);
    StepFinish(game);
    canvas.endScene();
    if (game.GameState == gsRace) AnswerKeys(game);
}

void DrawRaceInfo(Game& game) {
    const TPlayer* player = game.world.Player;
    if (!player) return;
    Canvas& canvas = game.canvas();
    const FontSpec& font = game.OmegaFont1;
    const RaceWorld& w = game.world;
    canvas.drawText(font, 643, 30, "Lap:            ");
    canvas.drawText(font, 750, 30, std::to_string(std::max(player->Lap, 1)) + "/" + std::to_string(w.LapCount));
    canvas.drawText(font, 643, 50, "Position:   ");
    canvas.drawText(font, 750, 50,
                    std::to_string(player->RacePosition) + "/" + std::to_string(w.EnemyCount + 1));
    canvas.drawText(font, 643, 70,
                    "Time:      " + FormatRaceTime(player->RaceMinutes, player->RaceSeconds, player->RaceHundredths));
    canvas.drawText(font, 643, 90,
                    player->Lap > 1 ? "Best Lap: " + FormatRaceTime(player->BestLap) : "Best Lap: -:--:--");
}

void ResumeRace(Game& game) {
    game.GameState = gsRace;
    if (game.world.Player && game.world.Player->ControlsEnabled) game.RaceTimerEnabled = true;
}

}  // namespace zb
