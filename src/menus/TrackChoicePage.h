#pragma once
// The track choice: a ring of the twelve tracks, then the players' own; only an open track
// leads on to the cars.
#include <string_view>

#include "menus/ChoicePage.h"
#include "track/Records.h"

namespace zb {

class TrackChoicePage : public ChoicePage {
public:
    TrackChoicePage(Game& game, MenuScenery& scenery);

    TMenuScreen* TrackPicture = nullptr;
    GuiButton* TimeTrialSwitch = nullptr;  // "bc_trial", beside the race button

protected:
    void SetUp() override;
    int& Index() override;
    int LastIndex() const override;
    void ShowSelected() override;
    void Choose() override;
    bool SelectedUnlocked() const override;
    void DrawPage() override;
    bool AnswerPageKeys() override;

private:
    void DrawTrackInfo();
    void DrawCustomBadge();
    void DrawFault(std::string_view error);
    void ToggleTimeTrial();
    void ShowTimeTrialSwitch();

    TrackRecords records_;  // the selected track's, read when it is shown
};

}  // namespace zb
