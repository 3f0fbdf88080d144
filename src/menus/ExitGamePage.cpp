// The question whether to quit: "b_yes" saves both files and ends the program.
#include "menus/MenuFrame.h"
#include "menus/MenuPages.h"
#include "menus/TMenuScreen.h"
#include "platform/Keys.h"
#include "shell/Game.h"
#include "shell/Settings.h"

namespace zb {

namespace {

constexpr float kSlideStep = 40.0f;
constexpr int kSlideFrames = 20;

}  // namespace

void QuitGame(Game& game) {
    if (!SaveSettings(game) || !SaveProgress(game)) return;
    game.window().close();
}

void EnterExitGame(Game& game) {
    game.ClearKeyReleased();
    game.GameState = gsExitGame;
    BeginLayout(game);
    AddMenuButton(game, 1, "b_yes", -245, 434, [&game] { QuitGame(game); });
    AddMenuButton(game, 2, "b_no", -380, 434, [&game] { ChangePage(game, gsExitGame, gsMainMenu); });
    game.menu.MenuPicture =
        game.OmegaSprite1.Create<TMenuScreen>(game, -693.0f, 104.0f, 500, "scr_ExitTheGame", "exitthegame", 255);
    game.FrameCount = 0;
}

void LeaveExitGame(Game& game) {
    DestroyLayout(game);
    KillMenuPicture(game.menu.MenuPicture);
    game.OmegaSprite1.PurgeDead();
}

void ProcessExitGame(Game& game) {
    if (game.TakeKeyRelease(vk::Escape)) {
        KeySound(game);
        ChangePage(game, gsExitGame, gsMainMenu, false);
        return;
    }
    if (game.TakeKeyRelease(vk::Return)) {
        QuitGame(game);
        if (game.window().closeRequested()) return;
    }

    if (game.FrameCount >= 0 && game.FrameCount < kSlideFrames) {
        for (GuiButton* b : {game.menu.Button[0], game.menu.Button[1]}) b->X += kSlideStep;
        game.menu.MenuPicture->X += kSlideStep;
        ++game.FrameCount;
    }

    Canvas& canvas = game.canvas();
    canvas.clear();
    canvas.beginScene();
    DrawPicture(game, "mainback", 0, 0);
    game.OmegaSprite1.DrawAll(canvas);
    DrawPicture(game, "scr_title", 0, 0);
    if (game.menu.MenuPicture) game.menu.MenuPicture->Draw(canvas);
    DrawGui(game);
    game.OmegaSprite1.MoveAll();
    DrawLights(game);
    DrawRunningText(game);
    DrawPointer(game);
    canvas.endScene();
}

}  // namespace zb
