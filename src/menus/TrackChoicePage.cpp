#include "menus/TrackChoicePage.h"

#include "menus/TMenuScreen.h"
#include "race/RaceClock.h"
#include "shell/Game.h"

namespace zb {

namespace {

constexpr ChoiceButtons kButtons = {{
    {"bc_next", 900, 131, 580, -20},
    {"bc_prev", -100, 323, 234, 20},
    {"b_back", -200, 524, 9, 20},
    {"bc_race", 900, 524, 642, -20},
}};

struct InfoRow {
    int y;
    const char* label;
};

std::string BestTimeText(const TRaceTime& t) {
    return t.Minutes > 999 ? "--:--:--" : FormatRaceTime(t.Minutes, t.Seconds, t.Hundredths);
}

const TTrack& SelectedTrack(const Game& game) { return game.catalogue.Tracks[game.catalogue.TrackIndex]; }

}  // namespace

TrackChoicePage::TrackChoicePage(Game& game, MenuScenery& scenery)
    : ChoicePage(game, scenery, gsChooseTrack, gsMainMenu, kButtons) {}

void TrackChoicePage::SetUp() {
    game_.OmegaFont1 = FontSpec{"Arial Black", 13, Colour{255, 255, 255, 255}};
    game_.OmegaFont2 = FontSpec{"Arial Black", 10, Colour{15, 15, 15, 255}};
    game_.OmegaFont3 = FontSpec{"Arial Black", 15, Colour{14, 58, 69, 255}};
    AddChoiceButtons();
    MenuPicture = AddPicture(0.0f, 0.0f, 500, "scr_choose", "choosetrack", 255);
    TrackPicture = AddPicture(312.0f, 156.0f, 521, SelectedTrack(game_).Picture, "trackimage", 255);
    ShowSelected();
    game_.ClearKeyReleased();
    FrameCount = 0;
}

bool TrackChoicePage::SelectedUnlocked() const { return SelectedTrack(game_).Unlocked; }

void TrackChoicePage::ShowSelected() {
    const TTrack& track = SelectedTrack(game_);
    if (TrackPicture) TrackPicture->SetImage(game_.OmegaImageList1.find(track.Unlocked ? track.Picture : "tr_notav"));
    if (GuiButton* race = Button[kRaceSlot - 1]) race->Visible = track.Unlocked;
}

int& TrackChoicePage::Index() { return game_.catalogue.TrackIndex; }
int TrackChoicePage::LastIndex() const { return game_.catalogue.LastTrackIndex; }

void TrackChoicePage::Choose() {
    // The race button is hidden for a locked track; a key must not get past that either.
    if (!SelectedUnlocked()) return;
    ChangePage(gsChooseCar);
}

void TrackChoicePage::DrawTrackInfo() {
    const TTrack& track = SelectedTrack(game_);
    const bool open = track.Unlocked;
    DrawCentredText(game_.OmegaFont3, 419, 68, open ? track.Name : "Track " + std::to_string(game_.catalogue.TrackIndex + 1));
    const std::array<std::pair<InfoRow, std::string>, 4> rows = {{
        {{385, "Best time: "}, open ? BestTimeText(track.BestTime) : "--:--:--"},
        {{425, "Length:"}, open ? track.LengthText : "-"},
        {{463, "Laps:"}, open ? std::to_string(track.Laps) : "-"},
        {{501, "Opponents:"}, open ? std::to_string(track.Opponents) : "-"},
    }};
    for (const auto& [row, value] : rows) {
        game_.canvas().drawText(game_.OmegaFont1, 335, row.y, row.label);
        DrawCentredText(game_.OmegaFont1, 480, row.y, value);
    }
}

void TrackChoicePage::DrawPage() {
    DrawTrackInfo();
    DrawRunningText();
    DrawLights();
    DrawGui();
}

}  // namespace zb
