#pragma once
// The pause over the frozen race; Escape, F1 or P resume it.
#include "race/RacePages.h"

namespace zb {

class PauseScreen : public RacePage {
public:
    PauseScreen(Game& game, RaceScreen& race);

    void Enter() override;
    void Process() override;
};

}  // namespace zb
