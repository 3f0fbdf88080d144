/*
 * Shows help as three pictures swapped on one sprite, with Back, Next and Previous buttons that
 * rise into place. Eight key sprites are drawn as bound key caps and shown only with the second
 * picture. SetUp creates the buttons, the key sprites and the picture. NextPage and PreviousPage
 * go through ShowPage, which swaps the picture and sets key visibility. Process handles Escape,
 * slides the buttons and draws the frame.
 */
#include "menus/HelpPage.h"

#include "actors/THelpButton.h"
#include "menus/BoundKeyCaps.h"
#include "menus/TMenuScreen.h"
#include "platform/Keys.h"
#include "shell/Game.h"

namespace zb {

namespace {

// Indexed by Page - 1, so Page runs from 1 to 3.
constexpr std::array<const char*, 3> kPagePictures = {"scr_help", "scr_help2", "scr_help3"};
// The page number, not an index, on which the key sprites are visible.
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
// All three buttons start below the screen at different heights and rise to the same stop, so they
// arrive one after another: Back first, Previous last.
constexpr std::array<SlidingButton, 3> kButtons = {{{"b_back", 335, 650}, {"b_next", 615, 710}, {"b_prev", 50, 770}}};
constexpr float kButtonsTargetY = 520;
constexpr float kSlideStep = -20;

}  // namespace

HelpPage::HelpPage(Game& game, MenuScenery& scenery) : MenuPage(game, scenery, gsHelp) {}

void HelpPage::ShowPage(int page) {
    Page = page;
    // page must be 1 to 3, or the array index is out of range.
    if (MenuPicture) MenuPicture->SetImage(game_.OmegaImageList1.find(kPagePictures[page - 1]));
    // Keys are visible on page 2 only and hidden on pages 1 and 3.
    for (THelpButton* key : HelpKeys)
        if (key) key->Visible = page == kKeysPage;
}

void HelpPage::NextPage() {
    ClickSound();
    // Stops at the last picture; the click still sounds when the page does not change.
    if (Page < static_cast<int>(kPagePictures.size())) ShowPage(Page + 1);
}

void HelpPage::PreviousPage() {
    if (Page > 1) ShowPage(Page - 1);
    ClickSound();
}

void HelpPage::SetUp() {
    game_.ClearKeyReleased();
    Page = 1;

    BeginLayout();
    // Handlers pair with kButtons by index: Back asks for the main menu, Next and Previous turn
    // the pictures.
    const std::array<std::function<void()>, 3> handlers = {
        [this] { ChangePage(gsMainMenu); },
        [this] { NextPage(); },
        [this] { PreviousPage(); },
    };
    for (size_t i = 0; i < kButtons.size(); ++i)
        AddMenuButton(static_cast<int>(i) + 1, kButtons[i].picture, kButtons[i].x, kButtons[i].startY, handlers[i]);

    // The index into kKeyPlaces is also the key kind passed to each sprite.
    for (size_t kind = 0; kind < kKeyPlaces.size(); ++kind)
        HelpKeys[kind] =
            sprites_.Create<THelpButton>(game_, kKeyPlaces[kind].x, kKeyPlaces[kind].y, static_cast<int>(kind));
    MenuPicture = AddPicture(96.0f, 149.0f, 500, "scr_help", "scr_Help", 255);
    game_.OmegaSprite1.MoveAll();
    FrameCount = 0;
}

void HelpPage::Process() {
    if (game_.TakeKeyRelease(vk::Escape)) {
        KeySound();
        ChangePage(gsMainMenu, false);
        return;
    }
    // Only slots 1 to 3 are filled; BeginLayout left slots 4 and 5 null, so they are skipped.
    for (GuiButton* b : Button)
        if (b) Slide(b->Y, kButtonsTargetY, kSlideStep);

    Canvas& canvas = game_.canvas();
    canvas.clear();
    canvas.beginScene();
    DrawPicture("mainback", 0, 0);
    game_.OmegaSprite1.DrawAll(canvas);
    // Key caps go over the sprites but under the spec_fon panel and the GUI drawn after them.
    DrawBoundKeyCaps(game_, HelpKeys);
    DrawPicture("spec_fon", 0, 0);
    DrawGui();
    game_.OmegaSprite1.MoveAll();
    DrawLights();
    DrawRunningText();
    DrawTitle("HELP");
    DrawPointer();
    canvas.endScene();
}

}  // namespace zb
