#pragma once
// A menu page: its GUI page with up to five picture buttons and an edit box, its picture
// sprites, its frame counter, and the drawing steps every page shares. All of it goes with
// the page. Every menu page runs over the menu background: a page entered from a race brings
// it back, after the page's own set-up.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "menus/MenuScenery.h"
#include "shell/PageGui.h"
#include "shell/PageSprites.h"
#include "shell/Screen.h"

namespace zb {

struct Game;
struct FontSpec;
class GuiButton;
class GuiEdit;
class TMenuScreen;

class MenuPage : public Screen {
public:
    MenuPage(Game& game, MenuScenery& scenery, TGameState state);
    ~MenuPage() override;

    void Enter() override;
    // The menu backdrop, while the menu background runs.
    void DrawBackdrop() override;

    MenuScenery& Scenery() const { return scenery_; }

    std::array<GuiButton*, 5> Button{};  // Button1 .. Button5 at [0] .. [4]
    GuiEdit* TextEdit = nullptr;         // options and name entry
    bool EditClicked = false;
    TMenuScreen* MenuPicture = nullptr;
    TMenuScreen* MenuPicture2 = nullptr;
    int FrameCount = 0;

protected:
    // The page's own set-up.
    virtual void SetUp() = 0;

    // Starts the page layout: a fresh GUI page "GUI2" at the front.
    GuiList* BeginLayout();
    // A picture button in slot 1..5: tile 0 normally, tile 1 under the pointer.
    GuiButton* AddMenuButton(int slot, std::string_view picture, float x, float y, std::function<void()> handler);
    // The page's edit box: the picture's tile 0 at (x, y), twelve characters, drawn in the
    // bitmap font as the page last set it, holding the text without its trailing "%" filler.
    GuiEdit* AddMenuEdit(std::string_view picture, float x, float y, const std::string& text);
    // Runs a button's click handler for a key.
    void PressMenuButton(int slot);
    // A picture sprite of the page.
    TMenuScreen* AddPicture(float x, float y, int z, std::string_view picture, std::string_view name, int alpha);

    void ClickSound();  // "check", buttons
    void KeySound();    // "check2", keys
    // Asks for another page, with the click sound when asked.
    void ChangePage(TGameState to, bool clickSound = true);
    // True once this page has asked for the next one: the page's frame ends there.
    bool Leaving() const;

    // Keeps typed characters at the end of the edit box and blinks its cursor mark.
    void BlinkEditCursor();
    // Backspace: cuts the last character off the edit box.
    void EraseLastCharacter();

    // Drawing steps. Pictures come from the menu list; a missing one is skipped.
    void DrawPicture(std::string_view name, int x, int y);
    void DrawGui();
    void DrawLights();
    void DrawRunningText();
    void DrawTitle(std::string_view text);
    void DrawPointer();
    void DrawCentredText(const FontSpec& font, int centreX, int y, std::string_view text);
    // The frame of the pages whose sprites move before they are drawn: the backdrop, the
    // sprites as they move this frame, the page's own steps, the pointer on top.
    void DrawMovingFrame(const std::function<void()>& pageSteps);
    // Opens the frame of the settings pages: the backdrop, the sprites where they stood, the
    // "spec_fon" panel over them, and only then the sprites' move for the next frame.
    void BeginPanelFrame();

    Game& game_;
    PageSprites sprites_;
    PageGui gui_;

private:
    MenuScenery& scenery_;
};

// The slide rule: a coordinate at or past its target (seen from where it comes) settles
// there, otherwise it moves one step toward it.
void Slide(float& coordinate, float target, float step);

}  // namespace zb
