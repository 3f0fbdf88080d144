/*
 * Runs the main menu. Five buttons rise from below the screen to stops 50 apart. They lead to
 * track choice, options, help, the web site and the quit question. SetUp lays out the buttons,
 * sets the fonts the menus draw with and adds the pictures. Process handles keys, slides each
 * button toward its own stop and draws a moving frame with the GUI, lights and scrolling text.
 */
#include "menus/MainMenuPage.h"

#include <array>

#include "online/OnlineSettings.h"
#include "online/WebLink.h"
#include "platform/Keys.h"
#include "shell/Game.h"

namespace zb {

namespace {

constexpr float kSlideStep = -20.0f;
// Slot of b_exit, so Escape acts like a click on it.
constexpr int kExitSlot = 5;

struct MenuButton {
    const char* picture;
    float x, startY, targetY;
};
// Each button has its own start and stop; at 20 per frame b_stgame covers 360 in 18 steps and
// b_exit 520 in 26, landing exactly on the stop.
constexpr std::array<MenuButton, 5> kButtons = {{
    {"b_stgame", 320, 610, 250},
    {"b_opt", 320, 670, 300},
    {"b_help", 320, 750, 350},
    {"b_visit", 320, 850, 400},
    {"b_exit", 320, 970, 450},
}};

}  // namespace

MainMenuPage::MainMenuPage(Game& game, MenuScenery& scenery) : MenuPage(game, scenery, gsMainMenu) {}

void MainMenuPage::SetUp() {
    game_.OmegaSprite1.MoveAll();
    game_.ClearKeyReleased();

    BeginLayout();
    const std::array<std::function<void()>, 5> handlers = {
        [this] {
            // Drops pending key releases before the track choice page is asked for.
            game_.ClearKeyReleased();
            ChangePage(gsChooseTrack);
        },
        [this] { ChangePage(gsOptions); },
        [this] { ChangePage(gsHelp); },
        [this] {
            ClickSound();
            // No page change: only the click sounds, and the menu stays.
            OpenWebAddress(game_, OnlineSettings{}.webSite);
        },
        [this] { ChangePage(gsExitGame); },
    };
    for (size_t i = 0; i < kButtons.size(); ++i)
        AddMenuButton(static_cast<int>(i) + 1, kButtons[i].picture, kButtons[i].x, kButtons[i].startY, handlers[i]);

    // Fonts set here are the ones MenuPage draws with: OmegaFont2 for the scrolling text,
    // OmegaFont3 for page titles.
    game_.OmegaFont2 = FontSpec{"Arial Black", 10, Colour{15, 15, 15, 255}};
    game_.OmegaFont3 = FontSpec{"Arial Black", 23, Colour{167, 9, 24, 255}};
    MenuPicture = AddPicture(0.0f, 0.0f, 500, "scr_title", "scrOptions", 255);
    MenuPicture2 = AddPicture(292.0f, 180.0f, 400, "dobav", "scrOptions", 255);
    FrameCount = 0;
}

void MainMenuPage::Process() {
    if (game_.TakeKeyRelease(vk::Escape)) {
        KeySound();
        // Runs the b_exit handler, which asks for the quit page.
        PressMenuButton(kExitSlot);
        return;
    }
    if (game_.TakeKeyRelease(vk::KeyZ)) game_.AddScore(10);

    // kButtons[i] pairs with Button[i], which is slot i + 1.
    for (size_t i = 0; i < kButtons.size(); ++i)
        if (GuiButton* b = Button[i]) Slide(b->Y, kButtons[i].targetY, kSlideStep);

    DrawMovingFrame([this] {
        DrawGui();
        DrawLights();
        DrawRunningText();
    });
}

}  // namespace zb
