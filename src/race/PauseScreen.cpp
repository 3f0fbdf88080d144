#include "race/PauseScreen.h"

#include "platform/Keys.h"
#include "race/RaceScreen.h"
#include "shell/Game.h"

namespace zb {

PauseScreen::PauseScreen(Game& game, RaceScreen& race) : RacePage(game, race, gsPause) {}

void PauseScreen::Enter() {
    game_.ClearKeyReleased();
    game_.RaceTimerEnabled = false;
    CreatePagePicture(130, 248, "scr_pause", "pause");
    ShowMouseCursor(game_, true);
}

void PauseScreen::Process() {
    // All three markers go, whichever key was let go.
    if (game_.TakeKeyRelease(vk::Escape) | game_.TakeKeyRelease(vk::F1) | game_.TakeKeyRelease(vk::KeyP)) {
        game_.screens.Request(gsRace);
        return;
    }
    Canvas& canvas = game_.canvas();
    canvas.clear();
    canvas.beginScene();
    game_.OmegaSprite1.DrawAll(canvas);
    MoveAndDrawMouseCursor(game_);
    DrawRaceInfo(game_);
    canvas.endScene();
}

}  // namespace zb
