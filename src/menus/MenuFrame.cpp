/*
 * Free-function menu helpers that keep page state in game.menu: the GUI page, five button slots
 * and the edit box. They also cover sounds, page changes, the slide rule, the cursor blink,
 * drawing steps and the menu background. A page starts with BeginLayout, adds buttons and an edit
 * box, and ends with DestroyLayout, which clears the same slots. ChangePage runs the old page's
 * tear-down before the new page's set-up.
 */
#include "menus/MenuFrame.h"

#include "actors/TLight.h"
#include "actors/TRunningString.h"
#include "menus/MenuBackground.h"
#include "menus/TMenuScreen.h"
#include "shell/Game.h"
#include "shell/Settings.h"
#include "shell/TCursor.h"

namespace zb {

namespace {

// Blink periods in frames; see BlinkEditCursor for how they combine.
constexpr int kBlinkOff = 31;
constexpr int kBlinkOn = 63;

}  // namespace

GuiList* BeginLayout(Game& game) {
    game.menu.GuiPage = game.OmegaGUI1.CreatePage("GUI2");
    // Slots are cleared so no pointer into an earlier page remains.
    game.menu.Button.fill(nullptr);
    game.menu.TextEdit = nullptr;
    return game.menu.GuiPage;
}

GuiButton* AddMenuButton(Game& game, int slot, std::string_view picture, float x, float y,
                         std::function<void()> handler) {
    // BeginLayout must run first so GuiPage is set.
    GuiButton* b = game.menu.GuiPage->AddButton();
    const Picture* p = game.OmegaImageList1.find(picture);
    // One picture for both looks; the tile chooses normal or hover.
    b->NormalPicture = b->HoverPicture = p;
    b->NormalTile = 0;
    b->HoverTile = 1;
    // A missing picture gives a zero-size button.
    b->Width = p ? p->tileWidth : 0;
    b->Height = p ? p->tileHeight : 0;
    b->X = x;
    b->Y = y;
    b->OnClick = std::move(handler);
    // slot must be 1 to 5, mapped to Button[0] to Button[4].
    game.menu.Button[slot - 1] = b;
    return b;
}

GuiEdit* AddMenuEdit(Game& game, std::string_view picture, float x, float y, const std::string& text) {
    GuiEdit* edit = game.menu.GuiPage->AddEdit();
    const Picture* field = game.OmegaImageList1.find(picture);
    edit->NormalPicture = field;
    edit->NormalTile = 0;
    edit->Width = field ? field->tileWidth : 0;
    edit->Height = field ? field->tileHeight : 0;
    edit->X = x;
    edit->Y = y;
    edit->MaxLength = 12;
    edit->LeftMargin = 3;
    edit->CursorMark = ".";
    edit->Font = game.OmegaBitmapFont1;
    // Captures game by reference, so the click sets the shared flag in game.menu.
    edit->OnClick = [&game] { game.menu.EditClicked = true; };
    edit->Text = StripFiller(text);
    // Cursor after the last character: for "ABC" it is 3.
    edit->CursorPos = static_cast<int>(edit->Text.size());
    game.menu.TextEdit = edit;
    return edit;
}

void DestroyLayout(Game& game) {
    game.OmegaGUI1.DestroyPage(game.menu.GuiPage);
    game.menu.GuiPage = nullptr;
    game.menu.Button.fill(nullptr);
    game.menu.TextEdit = nullptr;
}

void PressMenuButton(Game& game, int slot) {
    GuiButton* b = game.menu.Button[slot - 1];
    if (!b || !b->OnClick) return;
    const auto handler = b->OnClick;
    handler();
}

void ClickSound(Game& game) { game.PlayEffect("check"); }
void KeySound(Game& game) { game.PlayEffect("check2"); }

void ChangePage(Game& game, TGameState from, TGameState to, bool clickSound) {
    LeaveScreen(game, from);
    if (clickSound) ClickSound(game);
    EnterScreen(game, to);
}

void Slide(float& coordinate, float target, float step) {
    // The step's sign gives the direction: positive steps arrive at or above the target, negative
    // ones at or below. A step can pass the target for one call: from 530 toward 520 with step -20
    // it goes to 510, and the next call sets 520.
    const bool arrived = step > 0 ? coordinate >= target : coordinate <= target;
    coordinate = arrived ? target : coordinate + step;
}

void BlinkEditCursor(Game& game) {
    GuiEdit* edit = game.menu.TextEdit;
    int& blink = game.menu.BlinkCount;
    if (edit) {
        // Put one past the text end each frame, so typed characters go at the end.
        edit->CursorPos = static_cast<int>(edit->Text.size()) + 1;
        // Counting from 0, the mark clears at 0, 31 and 62 and turns to "_" at 63, where the count
        // restarts at 1. So "_" shows for 31 frames and stays clear for 32.
        if (blink % kBlinkOff == 0) {
            edit->CursorMark.clear();
        } else if (blink % kBlinkOn == 0) {
            edit->CursorMark = "_";
            blink = 0;
        }
    }
    // Advances even without an edit box, so the blink phase carries across pages.
    ++blink;
}

void EraseLastCharacter(Game& game) {
    if (GuiEdit* edit = game.menu.TextEdit; edit && !edit->Text.empty()) edit->Text.pop_back();
}

void DrawPicture(Game& game, std::string_view name, int x, int y) {
    if (const Picture* p = game.OmegaImageList1.find(name)) game.canvas().drawImage(*p, 1, static_cast<float>(x), static_cast<float>(y));
}

void DrawGui(Game& game) { game.OmegaGUI1.Draw(game.canvas()); }

void DrawLights(Game& game) {
    if (!game.menu.Background) return;
    for (TLight* light : game.menu.Background->Lights)
        if (light) light->Draw(game.canvas());
}

void DrawRunningText(Game& game) {
    if (game.menu.Background && game.menu.Background->RunningString)
        game.canvas().drawText(game.OmegaFont2, 30, 16, game.menu.Background->RunningString->Window);
}

void DrawCentredText(Game& game, const FontSpec& font, int centreX, int y, std::string_view text) {
    // Starts half the text width left of centreX: a 100-wide text centred on 418 starts at 368.
    game.canvas().drawText(font, centreX - game.canvas().textWidth(font, text) / 2, y, text);
}

void DrawTitle(Game& game, std::string_view text) { DrawCentredText(game, game.OmegaFont3, 418, 60, text); }

void DrawPointer(Game& game) {
    if (game.MouseCursor) game.MouseCursor->Draw(game.canvas());
}

void CreateMenuBackground(Game& game) { game.menu.Background = std::make_unique<MenuBackground>(game); }
void CloseMenuBackground(Game& game) { game.menu.Background.reset(); }

void KillMenuPicture(TMenuScreen*& picture) {
    // The sprite is only marked dead; nulling the reference keeps later null checks away from it.
    if (picture) picture->Dead();
    picture = nullptr;
}

}  // namespace zb
