// Help: three pictures in turn; the second shows the animated keys.
#include "actors/THelpButton.h"
#include "menus/MenuFrame.h"
#include "menus/MenuPages.h"
#include "menus/TMenuScreen.h"
#include "platform/Keys.h"
#include "shell/Game.h"

namespace zb {

namespace {

constexpr std::array<const char*, 3> kPagePictures = {"scr_help", "scr_help2", "scr_help3"};
constexpr int kKeysPage = 2;

struct KeyPlace {
    double x, y;
};
// Centres of the key pictures, by kind.
constexpr std::array<KeyPlace, 8> kKeyPlaces = {{
    {259, 233}, {259, 279}, {236, 325}, {282, 325}, {202, 419}, {259, 372}, {336, 419}, {261, 463},
}};

struct SlidingButton {
    const char* picture;
    float x, startY;
};
constexpr std::array<SlidingButton, 3> kButtons = {{{"b_back", 335, 650}, {"b_next", 615, 710}, {"b_prev", 50, 770}}};
constexpr float kButtonsTargetY = 520;
constexpr float kSlideStep = -20;

void ShowHelpPage(Game& game, int page) {
    game.menu.HelpPage = page;
    if (game.menu.MenuPicture) game.menu.MenuPicture->SetImage(game.OmegaImageList1.find(kPagePictures[page - 1]));
    for (THelpButton* key : game.menu.HelpKeys)
        if (key) key->Visible = page == kKeysPage;
}

void NextHelpPage(Game& game) {
    ClickSound(game);
    if (game.menu.HelpPage < static_cast<int>(kPagePictures.size())) ShowHelpPage(game, game.menu.HelpPage + 1);
}

void PreviousHelpPage(Game& game) {
    if (game.menu.HelpPage > 1) ShowHelpPage(game, game.menu.HelpPage - 1);
    ClickSound(game);
}

}  // namespace

void EnterHelp(Game& game) {
    game.ClearKeyReleased();
    game.menu.HelpPage = 1;
    game.GameState = gsHelp;

    BeginLayout(game);
    const std::array<std::function<void()>, 3> handlers = {
        [&game] { ChangePage(game, gsHelp, gsMainMenu); },
        [&game] { NextHelpPage(game); },
        [&game] { PreviousHelpPage(game); },
    };
    for (size_t i = 0; i < kButtons.size(); ++i)
        AddMenuButton(game, static_cast<int>(i) + 1, kButtons[i].picture, kButtons[i].x, kButtons[i].startY, handlers[i]);

    auto& sprites = game.OmegaSprite1;
    for (size_t kind = 0; kind < kKeyPlaces.size(); ++kind)
        game.menu.HelpKeys[kind] =
            sprites.Create<THelpButton>(game, kKeyPlaces[kind].x, kKeyPlaces[kind].y, static_cast<int>(kind));
    game.menu.MenuPicture = sprites.Create<TMenuScreen>(game, 96.0f, 149.0f, 500, "scr_help", "scr_Help", 255);
    sprites.MoveAll();
    game.FrameCount = 0;
}

void LeaveHelp(Game& game) {
    DestroyLayout(game);
    for (THelpButton*& key : game.menu.HelpKeys) {
        if (key) key->Dead();
        key = nullptr;
    }
    KillMenuPicture(game.menu.MenuPicture);
    game.OmegaSprite1.PurgeDead();
}

void ProcessHelp(Game& game) {
    if (game.TakeKeyRelease(vk::Escape)) {
        KeySound(game);
        ChangePage(game, gsHelp, gsMainMenu, false);
        return;
    }
    for (GuiButton* b : game.menu.Button)
        if (b) Slide(b->Y, kButtonsTargetY, kSlideStep);

    Canvas& canvas = game.canvas();
    canvas.clear();
    canvas.beginScene();
    DrawPicture(game, "mainback", 0, 0);
    game.OmegaSprite1.DrawAll(canvas);
    DrawPicture(game, "spec_fon", 0, 0);
    DrawGui(game);
    game.OmegaSprite1.MoveAll();
    DrawLights(game);
    DrawRunningText(game);
    DrawTitle(game, "HELP");
    DrawPointer(game);
    canvas.endScene();
}

}  // namespace zb
