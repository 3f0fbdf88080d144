#include "race/PauseScreen.h"

#include "platform/Keys.h"
#include "race/RacePages.h"
#include "race/RaceScreen.h"
#include "shell/Game.h"

namespace zb {

void EnterPause(Game& game) {
    game.ClearKeyReleased();
    game.GameState = gsPause;
    game.RaceTimerEnabled = false;
    CreatePagePicture(game, 130, 248, "scr_pause", "pause");
    ShowMouseCursor(game, true);
}

void LeavePause(Game& game) {
    KillPagePicture(game);
    game.OmegaSprite1.PurgeDead();
    ShowMouseCursor(game, false);
}

void ProcessPause(Game& game) {
    // All three markers go, whichever key was let go.
    if (game.TakeKeyRelease(vk::Escape) | game.TakeKeyRelease(vk::F1) | game.TakeKeyRelease(vk::KeyP)) {
        LeaveScreen(game, gsPause);
        ResumeRace(game);
        return;
    }
    Canvas& canvas = game.canvas();
    canvas.clear();
    canvas.beginScene();
    game.OmegaSprite1.DrawAll(canvas);
    MoveAndDrawMouseCursor(game);
    DrawRaceInfo(game);
    canvas.endScene();
}

}  // namespace zb
