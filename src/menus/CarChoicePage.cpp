/*
 * Fills in the car choice page on top of ChoicePage. It adds the four sliding buttons, the
 * background and highlight pictures, the selected car's picture and four quality bars, and keeps
 * them matched to the catalogue's CarIndex. A locked car is shown darkened with its bars and race
 * button hidden, and Choose refuses it; choosing an open car requests the race state.
 */
#include "menus/CarChoicePage.h"

#include "menus/TMenuScreen.h"
#include "shell/Game.h"

namespace zb {

namespace {

// Next and race slide in from the right (start 900, step -20), while previous and back come in
// from the left.
constexpr ChoiceButtons kButtons = {{
    {"bc_next", 900, 123, 685, -20},
    {"bc_prev", -200, 313, 107, 20},
    {"b_back", -200, 524, 9, 20},
    {"bc_race", 900, 524, 642, -20},
}};

// One y per quality bar, from top to bottom, in the same order as BarScales.
constexpr std::array<float, 4> kBarY = {392, 437, 482, 528};
constexpr uint8_t kLockedShade = 85;

const TCarType& SelectedCar(const Game& game) { return game.catalogue.Cars[game.catalogue.CarIndex]; }

// Bar lengths: top speed, acceleration, steering and grip, each as a share of the bar.
std::array<float, 4> BarScales(const TCarType& car) {
    // Each stat becomes a ScaleX for the bar picture; for example, a MaxSpeed of 6 gives a
    // half-length bar.
    return {static_cast<float>(car.MaxSpeed / 12), static_cast<float>(car.Acceleration * 10),
            static_cast<float>(car.Steering / 2), static_cast<float>(car.Grip)};
}

}  // namespace

CarChoicePage::CarChoicePage(Game& game, MenuScenery& scenery)
    : ChoicePage(game, scenery, gsChooseCar, gsChooseTrack, kButtons) {}

void CarChoicePage::SetUp() {
    AddChoiceButtons();
    MenuPicture = AddPicture(0.0f, 0.0f, 500, "scr_choosecar", "choosetrack", 255);
    MenuPicture2 = AddPicture(230.0f, 137.0f, 522, "blik", "blik", 155);
    // The car picture and the bars are created first, because SetBarScales and ShowSelected look
    // them up.
    CarPicture = AddPicture(265.0f, 133.0f, 521, SelectedCar(game_).Picture, "carimage", 255);
    for (size_t i = 0; i < kBarY.size(); ++i)
        QualityBars[i] = AddPicture(380.0f, kBarY[i], 522, "bar", "bar" + std::to_string(i + 1), 255);
    SetBarScales();
    // ShowSelected applies the lock state, so a locked current car starts out darkened with its
    // bars hidden.
    ShowSelected();
    game_.ClearKeyReleased();
    FrameCount = 0;
}

bool CarChoicePage::SelectedUnlocked() const { return SelectedCar(game_).Unlocked; }

void CarChoicePage::SetBarScales() {
    const auto scales = BarScales(SelectedCar(game_));
    for (size_t i = 0; i < scales.size(); ++i)
        if (TMenuScreen* bar = QualityBars[i]) bar->ScaleX = scales[i];
}

void CarChoicePage::ShowSelected() {
    const TCarType& car = SelectedCar(game_);
    if (CarPicture) {
        CarPicture->SetImage(game_.OmegaImageList1.find(car.Picture));
        const uint8_t shade = car.Unlocked ? 255 : kLockedShade;
        CarPicture->Red = CarPicture->Green = CarPicture->Blue = shade;
    }
    for (TMenuScreen* bar : QualityBars)
        if (bar) bar->Visible = car.Unlocked;
    // A locked car's bars keep their previous scales while they are hidden.
    if (car.Unlocked) SetBarScales();
    // Button slots are numbered from 1, so the race button is Button[3].
    if (GuiButton* race = Button[kRaceSlot - 1]) race->Visible = car.Unlocked;
}

int& CarChoicePage::Index() { return game_.catalogue.CarIndex; }
int CarChoicePage::LastIndex() const { return game_.catalogue.LastCarIndex; }

// The race screen takes over from here: the menu background goes, the race is built.
void CarChoicePage::Choose() {
    if (SelectedUnlocked()) game_.screens.Request(gsRace);
}

void CarChoicePage::DrawPage() {
    // The car's name, or "Not avaible" for a locked car.
    const TCarType& car = SelectedCar(game_);
    DrawCentredText(game_.OmegaFont3, 419, 68, car.Unlocked ? std::string_view(car.Name) : "Not avaible");
    DrawRunningText();
    DrawGui();
}

}  // namespace zb
