#pragma once
// The question whether to quit: "b_yes" saves both files and ends the program.
#include "menus/MenuPage.h"

namespace zb {

class ExitGamePage : public MenuPage {
public:
    ExitGamePage(Game& game, MenuScenery& scenery);

    void Process() override;

protected:
    void SetUp() override;
};

// Saves both files and closes the window; a failed save keeps the game open.
void QuitGame(Game& game);

}  // namespace zb
