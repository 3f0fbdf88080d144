/*
 * Asks, over the frozen race, whether to leave it. Enter stops the race timer, places two buttons
 * at negative x, and sets the race's FinishDelay to 0. Each Process then handles Escape (back to
 * the race) and Enter (to the main menu), moves the page 40 pixels right per frame for 20 frames,
 * and draws the race with its overlay.
 */
#include "race/ExitRaceScreen.h"

#include "actors/TGameMenuScreen.h"
#include "platform/Gui.h"
#include "platform/Keys.h"
#include "race/RaceScreen.h"
#include "shell/Game.h"
#include "track/RaceWorld.h"

namespace zb {
namespace {

constexpr int kSlideFrames = 20;
constexpr float kSlideStep = 40;

}  // namespace

ExitRaceScreen::ExitRaceScreen(Game& game, RaceScreen& race) : RacePage(game, race, gsExitRace) {}

// The slide-in counts on the race's finish delay counter, as it always has.
void ExitRaceScreen::SlideIn() {
    int& counter = race_.World().FinishDelay;
    // Outside 0..19 nothing moves: 20 steps of 40 carry the "b_no1" button from -380 to 420.
    if (counter < 0 || counter >= kSlideFrames) return;
    for (GuiButton* button : {Button1, Button2})
        if (button) button->X += kSlideStep;
    if (GameMenuScreen) GameMenuScreen->X += kSlideStep;
    ++counter;
}

void ExitRaceScreen::Draw() {
    Canvas& canvas = game_.canvas();
    canvas.clear();
    canvas.beginScene();
    game_.OmegaSprite1.DrawAll(canvas);
    game_.OmegaGUI1.Draw(canvas);
    MoveAndDrawMouseCursor(game_);
    DrawRaceInfo(game_, race_.World());
    canvas.endScene();
}

void ExitRaceScreen::Enter() {
    game_.ClearKeyReleased();
    game_.RaceTimerEnabled = false;
    Button1 = AddPageButton("b_no1", -380, 434, true, [this] { ExitRaceNo(); });
    Button2 = AddPageButton("b_yes1", -245, 434, true, [this] { ExitRaceYes(); });
    CreatePagePicture(-693, 97, "scr_exitgame", "menuexitgame");
    race_.World().FinishDelay = 0;
    ShowMouseCursor(game_, true);
}

void ExitRaceScreen::Process() {
    if (game_.TakeKeyRelease(vk::Escape)) {
        game_.PlayEffect("check2");
        game_.screens.Request(gsRace);
        return;
    }
    if (game_.TakeKeyRelease(vk::Return)) {
        ExitRaceYes();
        return;
    }
    SlideIn();
    Draw();
}

void ExitRaceScreen::ExitRaceNo() {
    if (Leaving()) return;  // a second click on the way out
    game_.PlayEffect("check");
    game_.screens.Request(gsRace);
}

void ExitRaceScreen::ExitRaceYes() {
    // A second click on the way out does nothing.
    if (Leaving()) return;
    BackToMenus(game_, gsMainMenu, "gamemusic");
}

}  // namespace zb
