#pragma once
// The intro: the logo and the name fade in while the splash pictures slide in; 550 frames,
// then the name entry. Leaving it makes the menu background the menu pages share.
#include "menus/MenuPage.h"

namespace zb {

class IntroPage : public MenuPage {
public:
    IntroPage(Game& game, MenuScenery& scenery);

    // The intro runs before the menu background exists: its tear-down makes it.
    void Enter() override;
    void Process() override;
    void Leave() override;

protected:
    void SetUp() override;
};

}  // namespace zb
