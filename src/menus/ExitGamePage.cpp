/*
 * Asks whether to quit. SetUp builds Yes and No buttons and the question picture off to the left.
 * Each frame, Process handles keys first, then slides those three items right for twenty frames,
 * then draws. Yes or Enter saves the settings and progress and closes the window. No or Escape
 * returns to the main menu.
 */
#include "menus/ExitGamePage.h"

#include "menus/TMenuScreen.h"
#include "platform/Keys.h"
#include "shell/Game.h"
#include "shell/Settings.h"

namespace zb {

namespace {

// Twenty steps of 40 move each item 800 units right: Yes goes from -245 to 555 and the picture
// from -693 to 107.
constexpr float kSlideStep = 40.0f;
constexpr int kSlideFrames = 20;

}  // namespace

void QuitGame(Game& game) {
    // Progress is saved only after the settings saved; either failure returns before the window is
    // closed.
    if (!SaveSettings(game) || !SaveProgress(game)) return;
    game.window().close();
}

ExitGamePage::ExitGamePage(Game& game, MenuScenery& scenery) : MenuPage(game, scenery, gsExitGame) {}

void ExitGamePage::SetUp() {
    game_.ClearKeyReleased();
    BeginLayout();
    AddMenuButton(1, "b_yes", -245, 434, [this] { QuitGame(game_); });
    AddMenuButton(2, "b_no", -380, 434, [this] { ChangePage(gsMainMenu); });
    MenuPicture = AddPicture(-693.0f, 104.0f, 500, "scr_ExitTheGame", "exitthegame", 255);
    FrameCount = 0;
}

void ExitGamePage::Process() {
    if (game_.TakeKeyRelease(vk::Escape)) {
        KeySound();
        ChangePage(gsMainMenu, false);
        return;
    }
    if (game_.TakeKeyRelease(vk::Return)) {
        QuitGame(game_);
        // Once the close is requested the frame stops here; after a failed save it goes on to
        // slide and draw as usual.
        if (game_.window().closeRequested()) return;
    }

    // SetUp resets FrameCount to 0, so the slide runs on frames 0 to 19 and then leaves the items
    // where they are.
    if (FrameCount >= 0 && FrameCount < kSlideFrames) {
        // Slots 1 and 2, the Yes and No buttons made in SetUp.
        for (GuiButton* b : {Button[0], Button[1]}) b->X += kSlideStep;
        MenuPicture->X += kSlideStep;
        ++FrameCount;
    }

    Canvas& canvas = game_.canvas();
    canvas.clear();
    canvas.beginScene();
    DrawPicture("mainback", 0, 0);
    game_.OmegaSprite1.DrawAll(canvas);
    DrawPicture("scr_title", 0, 0);
    if (MenuPicture) MenuPicture->Draw(canvas);
    DrawGui();
    game_.OmegaSprite1.MoveAll();
    DrawLights();
    DrawRunningText();
    DrawPointer();
    canvas.endScene();
}

}  // namespace zb
