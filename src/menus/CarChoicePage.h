#pragma once
// The car choice: a ring of the five cars with their quality bars; an open car starts the race.
#include <array>

#include "menus/ChoicePage.h"

namespace zb {

class CarChoicePage : public ChoicePage {
public:
    CarChoicePage(Game& game, MenuScenery& scenery);

    TMenuScreen* CarPicture = nullptr;
    std::array<TMenuScreen*, 4> QualityBars{};

protected:
    void SetUp() override;
    int& Index() override;
    int LastIndex() const override;
    void ShowSelected() override;
    void Choose() override;
    bool SelectedUnlocked() const override;
    void DrawPage() override;

private:
    void SetBarScales();
};

}  // namespace zb
