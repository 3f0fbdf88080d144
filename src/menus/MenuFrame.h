#pragma once
// What every menu page shares: its GUI page and picture buttons, keys and sounds, the slide
// rule, the edit box cursor, the drawing steps and the menu background.
#include <functional>
#include <string>
#include <string_view>

#include "shell/GameState.h"

namespace zb {

struct Game;
struct FontSpec;
class GuiButton;
class GuiEdit;
class GuiList;
class TMenuScreen;

// Starts a page layout: a fresh GUI page "GUI2" at the front.
GuiList* BeginLayout(Game& game);
// A picture button in slot 1..5: tile 0 normally, tile 1 under the pointer.
GuiButton* AddMenuButton(Game& game, int slot, std::string_view picture, float x, float y,
                         std::function<void()> handler);
// The page's edit box: the picture's tile 0 at (x, y), twelve characters, drawn in the bitmap
// font as the page last set it, holding the text without its trailing "%" filler.
GuiEdit* AddMenuEdit(Game& game, std::string_view picture, float x, float y, const std::string& text);
// Destroys the page's GUI page with its buttons and edit box.
void DestroyLayout(Game& game);

// Runs a button's click handler for a key. The handler may destroy the button with its page,
// so it runs from a copy.
void PressMenuButton(Game& game, int slot);

void ClickSound(Game& game);  // "check", buttons
void KeySound(Game& game);    // "check2", keys
// Leave one page for another: tear-down, click sound (when asked), set-up.
void ChangePage(Game& game, TGameState from, TGameState to, bool clickSound = true);

// The slide rule: a coordinate at or past its target (seen from where it comes) settles
// there, otherwise it moves one step toward it.
void Slide(float& coordinate, float target, float step);

// Keeps typed characters at the end of the page's edit box and blinks its cursor mark.
void BlinkEditCursor(Game& game);
// Backspace: cuts the last character off the edit box.
void EraseLastCharacter(Game& game);

// Drawing steps. Pictures come from the menu list; a missing one is skipped.
void DrawPicture(Game& game, std::string_view name, int x, int y);
void DrawGui(Game& game);
void DrawLights(Game& game);
void DrawRunningText(Game& game);
void DrawTitle(Game& game, std::string_view text);
void DrawPointer(Game& game);
void DrawCentredText(Game& game, const FontSpec& font, int centreX, int y, std::string_view text);

// The lights, the demonstration race and the scrolling text behind the menu pages.
void CreateMenuBackground(Game& game);
// Removes the menu background with every sprite of it.
void CloseMenuBackground(Game& game);
// Marks a menu picture dead and forgets it.
void KillMenuPicture(TMenuScreen*& picture);

}  // namespace zb
