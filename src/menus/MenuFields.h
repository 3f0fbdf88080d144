#pragma once
// Fields the menu pages share (page frame, pointer, pictures, buttons, edit box).
#include <array>
#include <memory>
#include <string>

namespace zb {

class GuiList;
class GuiButton;
class GuiEdit;
class TMenuScreen;
class MenuBackground;
class THelpButton;

struct MenuFields {
    MenuFields();
    ~MenuFields();

    GuiList* GuiPage = nullptr;                // the current page's GUI page ("GUI2")
    std::array<GuiButton*, 5> Button{};        // Button1 .. Button5 at [0] .. [4]
    GuiEdit* TextEdit = nullptr;               // options and name entry
    bool EditClicked = false;
    TMenuScreen* MenuPicture = nullptr;
    TMenuScreen* MenuPicture2 = nullptr;
    std::unique_ptr<MenuBackground> Background;
    int BlinkCount = 0;                        // edit box cursor blink; runs on across pages

    // Track and car choice.
    TMenuScreen* TrackPicture = nullptr;
    TMenuScreen* CarPicture = nullptr;
    std::array<TMenuScreen*, 4> QualityBars{};

    // Options: the settings as the page found them, for Cancel.
    bool SavedFullScreen = false;
    bool SavedMusicOn = true;
    bool SavedSoundOn = true;
    std::string SavedAddText;

    // Help.
    int HelpPage = 1;
    std::array<THelpButton*, 8> HelpKeys{};
};

}  // namespace zb
