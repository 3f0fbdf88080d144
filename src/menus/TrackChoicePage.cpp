#include "menus/TrackChoicePage.h"

#include <string>
#include <vector>

#include "menus/TMenuScreen.h"
#include "platform/Gui.h"
#include "platform/Keys.h"
#include "race/RaceClock.h"
#include "race/RaceRecords.h"
#include "race/RecordsPanel.h"
#include "shell/Game.h"

namespace zb {

namespace {

constexpr ChoiceButtons kButtons = {{
    {"bc_next", 900, 131, 580, -20},
    {"bc_prev", -100, 323, 234, 20},
    {"b_back", -200, 524, 9, 20},
    {"bc_race", 900, 524, 642, -20},
}};

// The time trial switch slides in after the race button and stops beside it.
constexpr SlidingButton kTimeTrialSwitch{"bc_trial", 900, 524, 484, -20};
constexpr int kTimeTrialSlot = 5;
constexpr int kSwitchOffTile = 0, kSwitchOnTile = 2;  // each followed by its look under the pointer

// Left of the page's panel, level with the preview.
constexpr int kRecordsPanelX = 8, kRecordsPanelY = 60;

struct InfoRow {
    int y;
    const char* label;
};

std::string BestTimeText(const TRaceTime& t) {
    return t.Minutes > 999 ? "--:--:--" : FormatRaceTime(t.Minutes, t.Seconds, t.Hundredths);
}

// A time trial is driven alone.
std::string OpponentsText(const TTrack& track, RaceMode mode) {
    return mode == RaceMode::TimeTrial ? "none" : std::to_string(track.Opponents);
}

// A player's own track: a badge on its preview, and in place of the data of one that cannot be
// raced, its error.
constexpr Colour kCustomBadgeColour{232, 150, 40, 255};
constexpr int kBadgeX = 312, kBadgeY = 156, kBadgePadding = 8, kBadgeHeight = 22;
constexpr int kInfoLeft = 335, kInfoRight = 650;
constexpr int kFaultRowsY[] = {425, 463, 501};

// Greedy word wrap into at most `maxLines` lines of `width` pixels; what does not fit ends in "...".
std::vector<std::string> WrapText(Canvas& canvas, const FontSpec& font, std::string_view text, int width,
                                  std::size_t maxLines) {
    std::vector<std::string> lines{""};
    for (char c : text) {
        std::string& line = lines.back();
        if (canvas.textWidth(font, line + c) <= width || line.empty()) {
            line += c;
            continue;
        }
        // Break at the line's last space where there is one.
        const std::size_t space = line.rfind(' ');
        std::string carried = space == std::string::npos ? "" : line.substr(space + 1);
        if (space != std::string::npos) line.erase(space);
        if (lines.size() == maxLines) {
            line += "...";
            return lines;
        }
        lines.push_back(carried + (c == ' ' && carried.empty() ? "" : std::string(1, c)));
    }
    return lines;
}

}  // namespace

TrackChoicePage::TrackChoicePage(Game& game, MenuScenery& scenery)
    : ChoicePage(game, scenery, gsChooseTrack, gsMainMenu, kButtons) {}

void TrackChoicePage::SetUp() {
    game_.OmegaFont1 = FontSpec{"Arial Black", 13, Colour{255, 255, 255, 255}};
    game_.OmegaFont2 = FontSpec{"Arial Black", 10, Colour{15, 15, 15, 255}};
    game_.OmegaFont3 = FontSpec{"Arial Black", 15, Colour{14, 58, 69, 255}};
    AddChoiceButtons();
    TimeTrialSwitch = AddMenuButton(kTimeTrialSlot, kTimeTrialSwitch.picture, kTimeTrialSwitch.startX,
                                    kTimeTrialSwitch.y, [this] { ToggleTimeTrial(); });
    ShowTimeTrialSwitch();
    MenuPicture = AddPicture(0.0f, 0.0f, 500, "scr_choose", "choosetrack", 255);
    TrackPicture = AddPicture(312.0f, 156.0f, 521, SelectedTrack(game_.catalogue).Picture, "trackimage", 255);
    ShowSelected();
    game_.ClearKeyReleased();
    FrameCount = 0;
}

bool TrackChoicePage::SelectedUnlocked() const { return SelectedTrack(game_.catalogue).Unlocked; }

void TrackChoicePage::ShowSelected() {
    const TTrack& track = SelectedTrack(game_.catalogue);
    // A player's track always shows its own preview, or its stand-in when it cannot be raced.
    const bool ownPicture = track.Unlocked || SelectedCustomTrack(game_.catalogue);
    if (TrackPicture) TrackPicture->SetImage(game_.OmegaImageList1.find(ownPicture ? track.Picture : "tr_notav"));
    if (GuiButton* race = Button[kRaceSlot - 1]) race->Visible = track.Unlocked;
    if (TimeTrialSwitch) TimeTrialSwitch->Visible = track.Unlocked;
    records_ = SelectedTrackRecords(game_);
}

void TrackChoicePage::ToggleTimeTrial() {
    ClickSound();
    RaceMode& mode = game_.catalogue.Mode;
    mode = mode == RaceMode::TimeTrial ? RaceMode::Race : RaceMode::TimeTrial;
    ShowTimeTrialSwitch();
}

// Space (X on a pad) works the switch, as a click does, while it is shown.
bool TrackChoicePage::AnswerPageKeys() {
    if (!game_.TakeKeyRelease(vk::Space)) return false;
    if (TimeTrialSwitch && TimeTrialSwitch->Visible) PressMenuButton(kTimeTrialSlot);
    return true;
}

void TrackChoicePage::ShowTimeTrialSwitch() {
    if (!TimeTrialSwitch) return;
    const bool on = game_.catalogue.Mode == RaceMode::TimeTrial;
    TimeTrialSwitch->NormalTile = on ? kSwitchOnTile : kSwitchOffTile;
    TimeTrialSwitch->HoverTile = TimeTrialSwitch->NormalTile + 1;
}

int& TrackChoicePage::Index() { return game_.catalogue.TrackIndex; }
int TrackChoicePage::LastIndex() const { return LastListedTrackIndex(game_.catalogue); }

void TrackChoicePage::Choose() {
    // The race button is hidden for a locked track; a key must not get past that either.
    if (!SelectedUnlocked()) return;
    ChangePage(gsChooseCar);
}

void TrackChoicePage::DrawCustomBadge() {
    constexpr std::string_view kBadge = "CUSTOM";
    const int width = game_.canvas().textWidth(game_.OmegaFont2, kBadge) + 2 * kBadgePadding;
    game_.canvas().fillRect(kBadgeX, kBadgeY, width, kBadgeHeight, kCustomBadgeColour);
    game_.canvas().drawText(game_.OmegaFont2, kBadgeX + kBadgePadding, kBadgeY + 3, kBadge);
}

void TrackChoicePage::DrawFault(std::string_view error) {
    game_.canvas().drawText(game_.OmegaFont1, kInfoLeft, 385, "Cannot be raced:");
    const auto lines = WrapText(game_.canvas(), game_.OmegaFont1, error, kInfoRight - kInfoLeft, std::size(kFaultRowsY));
    for (std::size_t i = 0; i < lines.size(); ++i) game_.canvas().drawText(game_.OmegaFont1, kInfoLeft, kFaultRowsY[i], lines[i]);
}

void TrackChoicePage::DrawTrackInfo() {
    const TTrack& track = SelectedTrack(game_.catalogue);
    const CustomTrack* custom = SelectedCustomTrack(game_.catalogue);
    const bool open = track.Unlocked;
    DrawCentredText(game_.OmegaFont3, 419, 68,
                    open || custom ? track.Name : "Track " + std::to_string(game_.catalogue.TrackIndex + 1));
    if (custom) DrawCustomBadge();
    if (custom && !custom->error.empty()) {
        DrawFault(custom->error);
        return;
    }
    const std::array<std::pair<InfoRow, std::string>, 4> rows = {{
        {{385, "Best time: "}, open ? BestTimeText(track.BestTime) : "--:--:--"},
        {{425, "Length:"}, open ? track.LengthText : "-"},
        {{463, "Laps:"}, open ? std::to_string(track.Laps) : "-"},
        {{501, "Opponents:"}, open ? OpponentsText(track, game_.catalogue.Mode) : "-"},
    }};
    for (const auto& [row, value] : rows) {
        game_.canvas().drawText(game_.OmegaFont1, 335, row.y, row.label);
        DrawCentredText(game_.OmegaFont1, 480, row.y, value);
    }
}

void TrackChoicePage::DrawPage() {
    if (TimeTrialSwitch) Slide(TimeTrialSwitch->X, kTimeTrialSwitch.targetX, kTimeTrialSwitch.step);
    DrawTrackInfo();
    if (SelectedUnlocked())
        DrawRecordsPanel(game_.canvas(), kRecordsPanelX, kRecordsPanelY, RecordsPanelShape::Narrow, records_,
                         game_.catalogue.Mode);
    DrawRunningText();
    DrawLights();
    DrawGui();
}

}  // namespace zb
