#pragma once
// The results page over the finished race: place, time, record, points counted into the
// score, unlocking, then the question whether to send the score.
#include "race/RacePages.h"

namespace zb {

// The results page's steps: the points are counted into the score, a pause, then the buttons.
enum class ResultsPhase { Counting, Waiting, Answering };

class ResultsScreen : public RacePage {
public:
    ResultsScreen(Game& game, RaceScreen& race);

    void Enter() override;
    void Process() override;

    // Button handlers: "bro_next", then "b_no1" or "b_yes1".
    void ResultsNext();
    void ResultsNoSend() { LeaveToTrackChoice(false); }
    void ResultsSend() { LeaveToTrackChoice(true); }

    GuiButton* Button1 = nullptr;  // "bro_next", until it has been clicked
    GuiButton* Button2 = nullptr;  // "b_no1"
    GuiButton* Button3 = nullptr;  // "b_yes1"
    bool NewTracksUnlocked = false;
    bool NewCarUnlocked = false;
    int ResultsStage = 0;  // lines of the results text shown, 0..4
    int FrameCount = 0;

private:
    bool UnlockOneStage();
    void CountUp(int c);
    void PauseThenUnlock();
    void DrawResults();
    void DrawRecords();
    void DrawUnlockMessage();
    void DrawCentred(const std::string& text, int x, int y);
    void LeaveToTrackChoice(bool send);

    ResultsPhase phase_ = ResultsPhase::Counting;
    int waitFrames_ = 0;  // frames of the pause after the count
};

}  // namespace zb
