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
    auto& released = game.KeyReleased;
    if (released[vk::Escape] || released[vk::F1] || released[vk::KeyP]) {
        released[vk::Escape] = released[vk::F1] = released[vk::KeyP] = false;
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
