/*
 * Runs one race as a screen. Enter starts a RaceSession, falling back to the track choice if that
 * fails, and gives each computer car the driving style for the chosen difficulty. Each Process
 * call records input, draws, moves the world, steps the start and the finish, and then reads the
 * pause and leave keys. Pages opened over the race return through Resume, and Leave saves the
 * input recording and finishes the session.
 */
#include "race/RaceScreen.h"

#include <algorithm>
#include <string>

#include "actors/TBegArrows.h"
#include "actors/TEnemyCar.h"
#include "actors/TPlayer.h"
#include "actors/WorldScroll.h"
#include "platform/Keys.h"
#include "race/InputRecorder.h"
#include "race/RaceClock.h"
#include "race/RacePages.h"
#include "race/RaceSession.h"
#include "race/StartLights.h"
#include "shell/Game.h"
#include "shell/PictureLoading.h"
#include "shell/RaceControls.h"

namespace zb {
namespace {

constexpr int kFinishDelayFrames = 150;

const FontSpec kHudFont{"Arial Black", 11, {255, 255, 255, 255}};
const FontSpec kLoadingFont{"Arial Black", 55, {255, 255, 255, 255}};

// Draws the loading screen as a complete scene before the slow picture load. It also switches
// OmegaFont1 to the loading font, which is why Enter sets the HUD font only afterwards.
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
void ForEachEnemy(RaceWorld& world, F f) {
    for (int i = 0; i < world.EnemyCount; ++i)
        if (TEnemyCar* car = world.EnemyCars[i]) f(*car);
}

}  // namespace

RaceScreen::RaceScreen(Game& game) : Screen(gsRace), game_(game) {}

RaceWorld& RaceScreen::World() const { return session_->world(); }

RaceScreen::~RaceScreen() {
    game_.RaceTimerEnabled = false;
    ReleaseHeldSound();
    session_.reset();
}

void RaceScreen::Enter() {
    if (game_.MusicOn) {
        game_.StopMusic("menumusic");
        game_.PlayMusic("gamemusic");
    }
    if (game_.RaceImagesPending) LoadRacePictures(game_);
    game_.ClearKeyReleased();
    game_.OmegaFont1 = kHudFont;
    session_ = RaceSession::StartRace(game_);
    if (!session_) {
        BackToMenus(game_, gsChooseTrack, "gamemusic");
        return;
    }
    const DrivingStyle style = DrivingStyleFor(game_.comfort.preferences.difficulty);
    ForEachEnemy(World(), [&](TEnemyCar& car) { car.TakeStyle(style); });
    game_.comfort.pad.ClearReleased();
    game_.RacePoints = 0;
    FrameCount = 0;
    ShowMouseCursor(game_, false);
    BeginInputRecording(game_);
}

void RaceScreen::Leave() {
    if (session_) {
        SaveInputRecording(game_);
        session_->Finish();
    }
    game_.RaceTimerEnabled = false;
}

// Restarts the race timer only when the player may drive, so a pause during the start lights does
// not start the clocks early. Sound held by a focus loss is released here.
void RaceScreen::Resume() {
    if (World().Player && World().Player->ControlsEnabled) game_.RaceTimerEnabled = true;
    ReleaseHeldSound();
    // What the pad did on the page over the race is not the race's.
    game_.comfort.pad.ClearReleased();
    ShowMouseCursor(game_, false);
}

void RaceScreen::FocusLost() {
    // Does nothing when another screen is already requested, so a lost focus cannot replace, for
    // example, a results request.
    if (!game_.comfort.preferences.pauseOnFocusLoss || game_.screens.ChangeRequested()) return;
    game_.screens.Request(gsPause);
    game_.platform.audio.setPaused(true);
    soundHeld_ = true;
}

void RaceScreen::ReleaseHeldSound() {
    if (!soundHeld_) return;
    game_.platform.audio.setPaused(false);
    soundHeld_ = false;
}

void BackToMenus(Game& game, TGameState page, std::string_view raceMusic) {
    if (game.MusicOn) {
        game.StopMusic(raceMusic);
        game.PlayMusic("menumusic");
    }
    game.screens.Request(page);
}

void RaceScreen::StepStart(int c) {
    RaceWorld& w = World();
    // Between the green light and lights out the arrows fade by 5 a frame and stop at 0. Starting
    // from 255, they are gone after 51 frames.
    if (c >= kGreenLightFrame && c < kLightsOutFrame && w.BegArrows)
        w.BegArrows->Alpha = static_cast<uint8_t>(std::max(0, w.BegArrows->Alpha - 5));
    if (c < kGreenLightFrame) ForEachEnemy(w, [](TEnemyCar& car) { car.Speed = 0; });
    if (c == kGreenLightFrame) {
        if (w.Player) w.Player->ControlsEnabled = true;
        game_.RaceTimerEnabled = true;
        ForEachEnemy(w, [](TEnemyCar& car) { car.Driving = true; });
    }
    if (c == kLightsOutFrame && w.BegArrows) {
        w.BegArrows->Dead();
        w.BegArrows = nullptr;
        game_.OmegaSprite1.PurgeDead();
    }
    // Counting stops at kLastCountedFrame + 1, and every later frame sees that same number.
    if (c >= 0 && c <= kLastCountedFrame) FrameCount = c + 1;
}

void RaceScreen::StepFinish() {
    RaceWorld& w = World();
    if (w.PlayerFinished) {
        // Once FinishDelay has counted up to 150 frames after the player's finish, the race timer
        // stops and the results page is requested.
        if (w.FinishDelay == kFinishDelayFrames) {
            game_.RaceTimerEnabled = false;
            game_.screens.Request(gsRaceOver);
        } else {
            ++w.FinishDelay;
        }
    }
    // With three computer cars, the timer stops when NextPlace reaches 5.
    if (w.EnemyCount + 2 == w.NextPlace) game_.RaceTimerEnabled = false;
}

void RaceScreen::AnswerKeys() {
    // The first page asked for wins: Escape and P let go in one frame open the exit question only.
    if (TakeActionRelease(game_, RaceAction::Leave)) game_.screens.Request(gsExitRace);
    // Every marker of the action goes, whichever input was let go.
    if (TakeActionRelease(game_, RaceAction::Pause)) game_.screens.Request(gsPause);
    game_.TakeKeyRelease(vk::Return);
}

void RaceScreen::Process() {
    const int c = FrameCount;
    Canvas& canvas = game_.canvas();
    SpriteEngine& engine = game_.OmegaSprite1;
    // Input is recorded before anything else in the frame, so each recorded frame lines up with
    // the race frame it was held in.
    RecordInputFrame(game_);
    canvas.clear();
    engine.PurgeDead();
    canvas.beginScene();
    // Sprites are drawn before the world moves, so each frame shows the positions from before its
    // own move.
    engine.DrawAll(canvas);
    if (session_) session_->MoveWorld();
    ShowStartLights(game_, c);
    StepStart(c);
    DrawRaceInfo(game_, World());
    if (session_) session_->DrawOverlay(canvas);
    ScrollPathPoints(World());
    if (session_) session_->AfterFrame();
    StepFinish();
    canvas.endScene();
    // Keys are read only when no screen change is pending, so a results request made in this frame
    // is not replaced by pause or exit.
    if (!game_.screens.ChangeRequested()) AnswerKeys();
}

// Looks at both the current screen and the one beneath it, so a page over the race still finds the
// world. Returns null when neither is a race with a session.
RaceWorld* RunningRaceWorld(const Game& game) {
    for (Screen* screen : {game.screens.Current(), game.screens.Beneath()})
        if (auto* race = dynamic_cast<RaceScreen*>(screen); race && race->Session()) return &race->World();
    return nullptr;
}

void DrawRaceInfo(Game& game, const RaceWorld& w) {
    const TPlayer* player = w.Player;
    if (!player) return;
    Canvas& canvas = game.canvas();
    const FontSpec& font = game.OmegaFont1;
    canvas.drawText(font, 643, 30, "Lap:            ");
    // The lap shown is at least 1, and the best lap is shown only from lap 2 on.
    canvas.drawText(font, 750, 30, std::to_string(std::max(player->Lap, 1)) + "/" + std::to_string(w.LapCount));
    canvas.drawText(font, 643, 50, "Position:   ");
    canvas.drawText(font, 750, 50,
                    std::to_string(player->RacePosition) + "/" + std::to_string(w.EnemyCount + 1));
    canvas.drawText(font, 643, 70,
                    "Time:      " + FormatRaceTime(player->RaceMinutes, player->RaceSeconds, player->RaceHundredths));
    canvas.drawText(font, 643, 90,
                    player->Lap > 1 ? "Best Lap: " + FormatRaceTime(player->BestLap) : "Best Lap: -:--:--");
}

}  // namespace zb
