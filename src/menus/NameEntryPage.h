#pragma once
// The name entry: the player confirms or types the name the game greets them with.
#include <string>

#include "menus/MenuPage.h"

namespace zb {

class NameEntryPage : public MenuPage {
public:
    NameEntryPage(Game& game, MenuScenery& scenery);

    void Process() override;
    void Leave() override;

    // "b_ok" and Enter: takes the name, saves the settings and asks for the main menu.
    void ConfirmName();

protected:
    void SetUp() override;
};

// The greeting the scrolling text shows once a name is confirmed.
std::string GreetingText(const Game& game);

}  // namespace zb
