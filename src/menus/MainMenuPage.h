#pragma once
// The main menu: the hub from which the player reaches the races, options, help and quitting.
#include "menus/MenuPage.h"

namespace zb {

class MainMenuPage : public MenuPage {
public:
    MainMenuPage(Game& game, MenuScenery& scenery);

    void Process() override;

protected:
    void SetUp() override;
};

}  // namespace zb
