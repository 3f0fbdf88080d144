#pragma once
// Fields the menu pages share (page frame, pointer, pictures, buttons, edit box).
#include <array>

namespace zb {

class GuiList;
class GuiButton;
class GuiEdit;
class TMenuScreen;
class TLight;
class TRunningString;

struct MenuFields {
    GuiList* GuiPage = nullptr;                // the current page's GUI page ("GUI2")
    std::array<GuiButton*, 5> Button{};        // Button1 .. Button5 at [0] .. [4]
    GuiEdit* TextEdit = nullptr;               // options and name entry
    bool EditClicked = false;
    TMenuScreen* MenuPicture = nullptr;
    TMenuScreen* MenuPicture2 = nullptr;
    std::array<TLight*, 3> MenuLights{};       // the menu background's corner lights
    TRunningString* RunningString = nullptr;   // the menu background's scrolling text
    int BlinkCount = 0;                        // edit box cursor blink; runs on across pages
};

}  // namespace zb
