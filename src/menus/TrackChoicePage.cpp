// The track choice: a ring of the twelve tracks; only an open track leads on to the cars.
#include "menus/ChoicePage.h"
#include "menus/MenuFrame.h"
#include "menus/MenuPages.h"
#include "menus/TMenuScreen.h"
#include "shell/Game.h"

namespace zb {

namespace {

constexpr ChoiceButtons kButtons = {{
    {"bc_next", 900, 131, 580, -20},
    {"bc_prev", -100, 323, 234, 20},
    {"b_back", -200, 524, 9, 20},
    {"bc_race", 900, 524, 642, -20},
}};

const TTrack& SelectedTrack(const Game& game) { return game.catalogue.Tracks[game.catalogue.TrackIndex]; }

void ShowTrack(Game& game) {
    const TTrack& track = SelectedTrack(game);
    if (game.menu.TrackPicture)
        game.menu.TrackPicture->SetImage(game.OmegaImageList1.find(track.Unlocked ? track.Picture : "tr_notav"));
    if (GuiButton* race = game.menu.Button[3]) race->Visible = track.Unlocked;
}

void NextTrack(Game& game) {
    ClickSound(game);
    game.catalogue.TrackIndex = RingNext(game.catalogue.TrackIndex, game.catalogue.LastTrackIndex);
    ShowTrack(game);
}

void PreviousTrack(Game& game) {
    ClickSound(game);
    game.catalogue.TrackIndex = RingPrevious(game.catalogue.TrackIndex, game.catalogue.LastTrackIndex);
    ShowTrack(game);
}

void BackToMainMenu(Game& game) { ChangePage(game, gsChooseTrack, gsMainMenu); }

void ToCarChoice(Game& game) {
    // The race button is hidden for a locked track; a key must not get past that either.
    if (!SelectedTrack(game).Unlocked) return;
    ChangePage(game, gsChooseTrack, gsChooseCar);
}

}  // namespace

void EnterTrackChoice(Game& game) {
    game.GameState = gsChooseTrack;
    game.OmegaFont1 = FontSpec{"Arial Black", 13, Colour{255, 255, 255, 255}};
    game.OmegaFont2 = FontSpec{"Arial Black", 10, Colour{15, 15, 15, 255}};
    game.OmegaFont3 = FontSpec{"Arial Black", 15, Colour{14, 58, 69, 255}};
    AddChoiceButtons(game, kButtons, {NextTrack, PreviousTrack, BackToMainMenu, ToCarChoice});
    auto& sprites = game.OmegaSprite1;
    game.menu.MenuPicture = sprites.Create<TMenuScreen>(game, 0.0f, 0.0f, 500, "scr_choose", "choosetrack", 255);
    game.menu.TrackPicture =
        sprites.Create<TMenuScreen>(game, 312.0f, 156.0f, 521, SelectedTrack(game).Picture, "trackimage", 255);
    ShowTrack(game);
    game.ScreenTimer = 0;
    game.ClearKeyReleased();
    game.FrameCount = 0;
}

void LeaveTrackChoice(Game& game) {
    DestroyLayout(game);
    KillMenuPicture(game.menu.MenuPicture);
    KillMenuPicture(game.menu.TrackPicture);
    game.OmegaSprite1.PurgeDead();
}

void ProcessTrackChoice(Game& game) {
    if (ChoiceKeys(game, gsChooseTrack, gsMainMenu, SelectedTrack(game).Unlocked)) return;
    SlideChoiceButtons(game, kButtons);

    Canvas& canvas = game.canvas();
    canvas.clear();
    canvas.beginScene();
    DrawPicture(game, "mainback", 0, 0);
    game.OmegaSprite1.MoveAll();
    game.OmegaSprite1.DrawAll(canvas);
    DrawTrackInfo(game);
    DrawRunningText(game);
    DrawLights(game);
    DrawGui(game);
    DrawPointer(game);
    canvas.endScene();
}

}  // namespace zb
