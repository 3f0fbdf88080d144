#pragma once
// Fields of the race screens: the race session, results, pause and exit overlays.
#include <memory>

namespace zb {

class RaceSession;

class TGameMenuScreen;
class GuiList;
class GuiButton;

// The results page's steps: the points are counted into the score, a pause, then the buttons.
enum class ResultsPhase { Counting, Waiting, Answering };

struct RaceScreenFields {
    RaceScreenFields();
    ~RaceScreenFields();

    std::unique_ptr<RaceSession> Session;  // from the race's set-up to its tear-down

    // Results page.
    int RaceAward = 0;        // points of this race, kept for the unlock test
    int ScoreBeforeRace = 0;  // Score when the results page first opened
    bool NewTracksUnlocked = false;
    bool NewCarUnlocked = false;
    int ResultsStage = 0;     // lines of the results text shown, 0..4
    ResultsPhase Phase = ResultsPhase::Counting;
    int WaitFrames = 0;       // frames of the pause after the count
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
