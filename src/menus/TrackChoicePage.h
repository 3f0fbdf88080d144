#pragma once
// The track choice: a ring of the twelve tracks; only an open track leads on to the cars.
#include "menus/ChoicePage.h"

namespace zb {

class TrackChoicePage : public ChoicePage {
public:
    TrackChoicePage(Game& game, MenuScenery& scenery);

    TMenuScreen* TrackPicture = nullptr;

protected:
    void SetUp() override;
    int& Index() override;
    int LastIndex() const override;
    void ShowSelected() override;
    void Choose() override;
    bool SelectedUnlocked() const override;
    void DrawPage() override;

private:
    void DrawTrackInfo();
};

}  // namespace zb
