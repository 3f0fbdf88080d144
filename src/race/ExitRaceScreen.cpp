#include "race/ExitRaceScreen.h"

#include "actors/TGameMenuScreen.h"
#include "platform/Gui.h"
#include "platform/Keys.h"
#include "race/RacePages.h"
#include "race/RaceScreen.h"
#include "shell/Game.h"

namespace zb {
namespace {

constexpr int kSlideFrames = 20;
constexpr float kSlideStep = 40;

void SlideIn(Game& game) {
    if (game.ScreenTimer < 0 || game.ScreenTimer >= kSlideFrames) return;
    RaceScreenFields& rs = game.raceScreens;
    for (GuiButton* button : {rs.Button1, rs.Button2})
        if (button) button->X += kSlideStep;
    if (rs.GameMenuScreen) rs.GameMenuScreen->X += kSlideStep;
    ++game.ScreenTimer;
}

void Draw(Game& game) {
    Canvas& canvas = game.canvas();
    canvas.clear();
    canvas.beginScene();
    game.OmegaSprite1.DrawAll(canvas);
    game.OmegaGUI1.Draw(canvas);
    MoveAndDrawMouseCursor(game);
    DrawRaceInfo(game);
    canvas.endScene();
}

}  // namespace

void EnterExitRace(Game& game) {
    RaceScreenFields& rs = game.raceScreens;
    game.ClearKeyReleased();
    game.GameState = gsExitRace;
    game.RaceTimerEnabled = false;
    CreatePageGui(game);
    rs.Button1 = AddPageButton(game, "b_no1", -380, 434, true, [&game] { ExitRaceNo(game); });
    rs.Button2 = AddPageButton(game, "b_yes1", -245, 434, true, [&game] { ExitRaceYes(game); });
    CreatePagePicture(game, -693, 97, "scr_exitgame", "menuexitgame");
    game.ScreenTimer = 0;
    ShowMouseCursor(game, true);
}

void LeaveExitRace(Game& game) {
    KillPagePicture(game);
    game.OmegaSprite1.PurgeDead();
    DestroyPageGui(game);
}

void ProcessExitRace(Game& game) {
    if (game.TakeKeyRelease(vk::Escape)) {
        game.PlayEffect("check2");
        LeaveScreen(game, gsExitRace);
        ResumeRace(game);
        ShowMouseCursor(game, false);
        return;
    }
    if (game.TakeKeyRelease(vk::Return)) {
        ExitRaceYes(game);
        return;
    }
    SlideIn(game);
    Draw(game);
}

void ExitRaceNo(Game& game) {
    if (game.GameState != gsExitRace) return;  // a second click on the way out
    LeaveScreen(game, gsExitRace);
    game.PlayEffect("check");
    ResumeRace(game);
    ShowMouseCursor(game, false);
}

void ExitRaceYes(Game& game) {
    if (game.GameState != gsExitRace) return;
    BackToMenus(game, gsMainMenu, "gamemusic");
}

}  // namespace zb
