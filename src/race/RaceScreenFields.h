#pragma once
// Fields of the race screens: results, pause and exit overlays.
namespace zb {

class TGameMenuScreen;
class GuiList;
class GuiButton;

struct RaceScreenFields {
    // Results page.
    int RaceAward = 0;        // points of this race, kept for the unlock test
    int ScoreBeforeRace = 0;  // Score when the results page first opened
    bool NewTracksUnlocked = false;
    bool NewCarUnlocked = false;
    int ResultsStage = 0;     // lines of the results text shown, 0..4
    // Set once this race's points have been handed out, so that a second entry to the results
    // page cannot award them again; cleared by the race set-up.
    bool RaceScored = false;

    // The picture of the current in-race page and its GUI page with up to three buttons.
    TGameMenuScreen* GameMenuScreen = nullptr;
    GuiList* GuiPage = nullptr;
    GuiButton* Button1 = nullptr;
    GuiButton* Button2 = nullptr;
    GuiButton* Button3 = nullptr;
};

}  // namespace zb
