#pragma once
// Help: three pictures in turn; the second shows the animated keys.
#include <array>

#include "menus/MenuPage.h"

namespace zb {

class THelpButton;

class HelpPage : public MenuPage {
public:
    HelpPage(Game& game, MenuScenery& scenery);

    void Process() override;

    int Page = 1;
    std::array<THelpButton*, 8> HelpKeys{};

protected:
    void SetUp() override;

private:
    void ShowPage(int page);
    void NextPage();
    void PreviousPage();
};

}  // namespace zb
