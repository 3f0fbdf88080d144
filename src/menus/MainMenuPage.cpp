// The main menu: the hub from which the player reaches the races, options, help and quitting.
#include <array>

#include "menus/MenuFrame.h"
#include "menus/MenuPages.h"
#include "menus/TMenuScreen.h"
#include "online/OnlineSettings.h"
#include "online/WebLink.h"
#include "platform/Keys.h"
#include "shell/Game.h"

namespace zb {

namespace {

constexpr float kSlideStep = -20.0f;

struct MenuButton {
    const char* picture;
    float x, startY, targetY;
};
constexpr std::array<MenuButton, 5> kButtons = {{
    {"b_stgame", 320, 610, 250},
    {"b_opt", 320, 670, 300},
    {"b_help", 320, 750, 350},
    {"b_visit", 320, 850, 400},
    {"b_exit", 320, 970, 450},
}};

void StartGame(Game& game) {
    game.ClearKeyReleased();
    ChangePage(game, gsMainMenu, gsChooseTrack);
}

void VisitWebSite(Game& game) {
    ClickSound(game);
    OpenWebAddress(game, OnlineSettings{}.webSite);
}

}  // namespace

void EnterMainMenu(Game& game) {
    game.GameState = gsMainMenu;
    game.OmegaSprite1.MoveAll();
    game.ClearKeyReleased();

    BeginLayout(game);
    const std::array<std::function<void()>, 5> handlers = {
        [&game] { StartGame(game); },
        [&game] { ChangePage(game, gsMainMenu, gsOptions); },
        [&game] { ChangePage(game, gsMainMenu, gsHelp); },
        [&game] { VisitWebSite(game); },
        [&game] { ChangePage(game, gsMainMenu, gsExitGame); },
    };
    for (size_t i = 0; i < kButtons.size(); ++i)
        AddMenuButton(game, static_cast<int>(i) + 1, kButtons[i].picture, kButtons[i].x, kButtons[i].startY, handlers[i]);

    game.OmegaFont2 = FontSpec{"Arial Black", 10, Colour{15, 15, 15, 255}};
    game.OmegaFont3 = FontSpec{"Arial Black", 23, Colour{167, 9, 24, 255}};
    auto& sprites = game.OmegaSprite1;
    game.menu.MenuPicture = sprites.Create<TMenuScreen>(game, 0.0f, 0.0f, 500, "scr_title", "scrOptions", 255);
    game.menu.MenuPicture2 = sprites.Create<TMenuScreen>(game, 292.0f, 180.0f, 400, "dobav", "scrOptions", 255);
    game.FrameCount = 0;
}

void LeaveMainMenu(Game& game) {
    KillMenuPicture(game.menu.MenuPicture);
    KillMenuPicture(game.menu.MenuPicture2);
    game.OmegaSprite1.PurgeDead();
    DestroyLayout(game);
}

void ProcessMainMenu(Game& game) {
    if (game.TakeKeyRelease(vk::Escape)) {
        KeySound(game);
        PressMenuButton(game, 5);
        return;
    }
    if (game.TakeKeyRelease(vk::KeyZ)) game.AddScore(10);

    for (size_t i = 0; i < kButtons.size(); ++i)
        if (GuiButton* b = game.menu.Button[i]) Slide(b->Y, kButtons[i].targetY, kSlideStep);

    Canvas& canvas = game.canvas();
    canvas.clear();
    canvas.beginScene();
    DrawPicture(game, "mainback", 0, 0);
    game.OmegaSprite1.MoveAll();
    game.OmegaSprite1.DrawAll(canvas);
    DrawGui(game);
    DrawLights(game);
    DrawRunningText(game);
    DrawPointer(game);
    canvas.endScene();
}

}  // namespace zb
