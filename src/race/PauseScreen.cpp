#include "race/PauseScreen.h"

#include "platform/Keys.h"
#include "race/RaceScreen.h"
#include "shell/Game.h"
#include "shell/RaceControls.h"

namespace zb {

PauseScreen::PauseScreen(Game& game, RaceScreen& race) : RacePage(game, race, gsPause) {}

void PauseScreen::Enter() {
    game_.ClearKeyReleased();
    game_.comfort.pad.ClearReleased();
    game_.RaceTimerEnabled = false;
    CreatePagePicture(130, 248, "scr_pause", "pause");
    ShowMouseCursor(game_, true);
}

void PauseScreen::Process() {
    // All the markers go, whichever key was let go; the keys the player pauses with also resume.
    if (game_.TakeKeyRelease(vk::Escape) | game_.TakeKeyRelease(vk::F1) | game_.TakeKeyRelease(vk::KeyP) |
        TakeActionRelease(game_, RaceAction::Pause)) {
        game_.screens.Request(gsRace);
        return;
    }
    Canvas& canvas = game_.canvas();
    canvas.clear();
    canvas.beginScene();
    game_.OmegaSprite1.DrawAll(canvas);
    MoveAndDrawMouseCursor(game_);
    DrawRaceInfo(game_, race_.World());
    canvas.endScene();
}

}  // namespace zb
