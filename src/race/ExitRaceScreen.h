#pragma once
// The question whether to abandon the race for the main menu, slid in over the frozen race.
#include "race/RacePages.h"

namespace zb {

class ExitRaceScreen : public RacePage {
public:
    ExitRaceScreen(Game& game, RaceScreen& race);

    void Enter() override;
    void Process() override;

    // "b_no1": back to the same race. "b_yes1" or Enter: to the main menu, the race abandoned.
    void ExitRaceNo();
    void ExitRaceYes();

    GuiButton* Button1 = nullptr;  // "b_no1"
    GuiButton* Button2 = nullptr;  // "b_yes1"

private:
    void SlideIn();
    void Draw();
};

}  // namespace zb
