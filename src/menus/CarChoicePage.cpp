// The car choice: a ring of the five cars with their quality bars; an open car starts the race.
#include "menus/ChoicePage.h"
#include "menus/MenuFrame.h"
#include "menus/MenuPages.h"
#include "menus/TMenuScreen.h"
#include "race/RaceScreen.h"
#include "shell/Game.h"

namespace zb {

namespace {

constexpr ChoiceButtons kButtons = {{
    {"bc_next", 900, 123, 685, -20},
    {"bc_prev", -200, 313, 107, 20},
    {"b_back", -200, 524, 9, 20},
    {"bc_race", 900, 524, 642, -20},
}};

constexpr std::array<float, 4> kBarY = {392, 437, 482, 528};
constexpr uint8_t kLockedShade = 85;

const TCarType& SelectedCar(const Game& game) { return game.catalogue.Cars[game.catalogue.CarIndex]; }

// Bar lengths: top speed, acceleration, steering and grip, each as a share of the bar.
std::array<float, 4> BarScales(const TCarType& car) {
    return {static_cast<float>(car.MaxSpeed / 12), static_cast<float>(car.Acceleration * 10),
            static_cast<float>(car.Steering / 2), static_cast<float>(car.Grip)};
}

void SetBarScales(Game& game) {
    const auto scales = BarScales(SelectedCar(game));
    for (size_t i = 0; i < scales.size(); ++i)
        if (TMenuScreen* bar = game.menu.QualityBars[i]) bar->ScaleX = scales[i];
}

void ShowCar(Game& game) {
    const TCarType& car = SelectedCar(game);
    if (TMenuScreen* preview = game.menu.CarPicture) {
        preview->SetImage(game.OmegaImageList1.find(car.Picture));
        const uint8_t shade = car.Unlocked ? 255 : kLockedShade;
        preview->Red = preview->Green = preview->Blue = shade;
    }
    for (TMenuScreen* bar : game.menu.QualityBars)
        if (bar) bar->Visible = car.Unlocked;
    if (car.Unlocked) SetBarScales(game);
    if (GuiButton* race = game.menu.Button[3]) race->Visible = car.Unlocked;
}

// The car's name, or "Not avaible" for a locked car.
void DrawCarTitle(Game& game) {
    const TCarType& car = SelectedCar(game);
    DrawCentredText(game, game.OmegaFont3, 419, 68, car.Unlocked ? std::string_view(car.Name) : "Not avaible");
}

void NextCar(Game& game) {
    ClickSound(game);
    game.catalogue.CarIndex = RingNext(game.catalogue.CarIndex, game.catalogue.LastCarIndex);
    ShowCar(game);
}

void PreviousCar(Game& game) {
    ClickSound(game);
    game.catalogue.CarIndex = RingPrevious(game.catalogue.CarIndex, game.catalogue.LastCarIndex);
    ShowCar(game);
}

void BackToTrackChoice(Game& game) { ChangePage(game, gsChooseCar, gsChooseTrack); }

void Race(Game& game) {
    if (!SelectedCar(game).Unlocked) return;
    StartRace(game);
}

}  // namespace

void EnterCarChoice(Game& game) {
    game.GameState = gsChooseCar;
    AddChoiceButtons(game, kButtons, {NextCar, PreviousCar, BackToTrackChoice, Race});
    auto& sprites = game.OmegaSprite1;
    game.menu.MenuPicture = sprites.Create<TMenuScreen>(game, 0.0f, 0.0f, 500, "scr_choosecar", "choosetrack", 255);
    game.menu.MenuPicture2 = sprites.Create<TMenuScreen>(game, 230.0f, 137.0f, 522, "blik", "blik", 155);
    game.menu.CarPicture =
        sprites.Create<TMenuScreen>(game, 265.0f, 133.0f, 521, SelectedCar(game).Picture, "carimage", 255);
    for (size_t i = 0; i < kBarY.size(); ++i)
        game.menu.QualityBars[i] =
            sprites.Create<TMenuScreen>(game, 380.0f, kBarY[i], 522, "bar", "bar" + std::to_string(i + 1), 255);
    SetBarScales(game);
    ShowCar(game);
    game.ScreenTimer = 0;
    game.ClearKeyReleased();
    game.FrameCount = 0;
}

void LeaveCarChoice(Game& game) {
    DestroyLayout(game);
    KillMenuPicture(game.menu.MenuPicture);
    KillMenuPicture(game.menu.MenuPicture2);
    KillMenuPicture(game.menu.CarPicture);
    for (TMenuScreen*& bar : game.menu.QualityBars) KillMenuPicture(bar);
    game.OmegaSprite1.PurgeDead();
}

void ProcessCarChoice(Game& game) {
    if (ChoiceKeys(game, gsChooseCar, gsChooseTrack, SelectedCar(game).Unlocked)) return;
    SlideChoiceButtons(game, kButtons);

    Canvas& canvas = game.canvas();
    canvas.clear();
    canvas.beginScene();
    DrawPicture(game, "mainback", 0, 0);
    game.OmegaSprite1.MoveAll();
    game.OmegaSprite1.DrawAll(canvas);
    DrawCarTitle(game);
    DrawRunningText(game);
    DrawGui(game);
    DrawPointer(game);
    canvas.endScene();
}

}  // namespace zb
