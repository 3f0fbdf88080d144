#pragma once
// Options: full screen, music and sound switches and a free text. Music and sound change at
// once, full screen on Apply; Cancel and Escape put everything back as the page was found when
// opened from the main menu (a visit to the preferences page in between changes nothing there).

#include "menus/MenuPage.h"

namespace zb {

class OptionsPage : public MenuPage {
public:
    OptionsPage(Game& game, MenuScenery& scenery);

    void Process() override;
    void Leave() override;

    // The way to the preferences page.
    const GuiButton* More() const { return more_; }

protected:
    void SetUp() override;

private:
    void AddSwitch(int slot, float x, float y, void (OptionsPage::*handler)());
    void ShowSwitch(int slot, bool on);
    void ShowSwitches();
    void ToggleFullScreen();
    void ToggleMusic();
    void ToggleSound();
    bool StoreAndSave();
    void Apply();
    void Cancel();
    void RestoreAndLeave();
    void OpenPreferences();

    // The settings as the page found them, for Cancel.
    MenuScenery::OptionsOnOpening saved_;
    GuiButton* more_ = nullptr;
};

}  // namespace zb
