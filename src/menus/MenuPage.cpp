/*
 * Base of every menu page. Enter runs the page's SetUp and then opens the shared scenery. The
 * helpers give pages button slots, an edit box, picture sprites, sounds, page requests and shared
 * drawing steps. Each page builds its GUI page through gui_ and its sprites through sprites_, and
 * reaches the menu background through scenery_. ChangePage only asks the screen list for another
 * page, so the switch happens after the page's code returns; Leaving reports that request.
 */
#include "menus/MenuPage.h"

#include "actors/TLight.h"
#include "actors/TRunningString.h"
#include "menus/MenuBackground.h"
#include "menus/TMenuScreen.h"
#include "platform/FadedText.h"
#include "shell/Game.h"
#include "shell/Settings.h"
#include "shell/TCursor.h"

namespace zb {

namespace {

constexpr int kBlinkOff = 31;
constexpr int kBlinkOn = 63;
// The greeting's window cuts words at both ends: its last characters there fade out instead.
constexpr int kGreetingFade = 8;

}  // namespace

MenuPage::MenuPage(Game& game, MenuScenery& scenery, TGameState state)
    : Screen(state), game_(game), sprites_(game.OmegaSprite1), gui_(game.OmegaGUI1), scenery_(scenery) {}

MenuPage::~MenuPage() = default;

void MenuPage::Enter() {
    SetUp();
    scenery_.Open();
}

GuiList* MenuPage::BeginLayout() {
    // Slots are cleared before the new GUI page is made, so Button and TextEdit only ever point
    // into it.
    Button.fill(nullptr);
    TextEdit = nullptr;
    return gui_.Create();
}

GuiButton* MenuPage::AddMenuButton(int slot, std::string_view picture, float x, float y,
                                   std::function<void()> handler) {
    // The button goes on the GUI page BeginLayout made, so BeginLayout must run first.
    GuiButton* b = gui_.Page()->AddButton();
    const Picture* p = game_.OmegaImageList1.find(picture);
    b->NormalPicture = b->HoverPicture = p;
    b->NormalTile = 0;
    b->HoverTile = 1;
    // A missing picture gives a zero-size button.
    b->Width = p ? p->tileWidth : 0;
    b->Height = p ? p->tileHeight : 0;
    b->X = x;
    b->Y = y;
    b->OnClick = std::move(handler);
    if (slot > 0) Button[slot - 1] = b;  // slot 0: a button of the page in no slot
    return b;
}

GuiEdit* MenuPage::AddMenuEdit(std::string_view picture, float x, float y, const std::string& text) {
    GuiEdit* edit = gui_.Page()->AddEdit();
    const Picture* field = game_.OmegaImageList1.find(picture);
    edit->NormalPicture = field;
    edit->NormalTile = 0;
    edit->Width = field ? field->tileWidth : 0;
    edit->Height = field ? field->tileHeight : 0;
    edit->X = x;
    edit->Y = y;
    edit->MaxLength = 12;
    edit->LeftMargin = 3;
    edit->CursorMark = ".";
    edit->Font = game_.OmegaBitmapFont1;
    // Captures this, so a click sets the flag on this page.
    edit->OnClick = [this] { EditClicked = true; };
    edit->Text = StripFiller(text);
    // Cursor after the last character: for "ABC" it is 3.
    edit->CursorPos = static_cast<int>(edit->Text.size());
    TextEdit = edit;
    return edit;
}

void MenuPage::PressMenuButton(int slot) {
    // slot must be 1 to 5; an empty slot or a button without a handler does nothing.
    GuiButton* b = Button[slot - 1];
    if (!b || !b->OnClick) return;
    // Runs from a copy, so the handler stays alive even if running it removes the button.
    const auto handler = b->OnClick;
    handler();
}

TMenuScreen* MenuPage::AddPicture(float x, float y, int z, std::string_view picture, std::string_view name,
                                  int alpha) {
    return sprites_.Create<TMenuScreen>(game_, x, y, z, picture, name, alpha);
}

void MenuPage::ClickSound() { game_.PlayEffect("check"); }
void MenuPage::KeySound() { game_.PlayEffect("check2"); }

void MenuPage::ChangePage(TGameState to, bool clickSound) {
    if (clickSound) ClickSound();
    // Only a request: the page's frame goes on unless it returns, which Leaving lets it check.
    game_.screens.Request(to);
}

bool MenuPage::Leaving() const { return game_.screens.ChangeRequested(); }

void Slide(float& coordinate, float target, float step) {
    // The step's sign gives the direction. From 650 toward 520 with step -20, the slide passes 530
    // and lands on 510, and the next call sets 520. From 610 toward 250 it lands on 250 exactly
    // and stays there.
    const bool arrived = step > 0 ? coordinate >= target : coordinate <= target;
    coordinate = arrived ? target : coordinate + step;
}

void MenuPage::BlinkEditCursor() {
    // The count lives in the shared scenery, so the blink phase runs on across pages.
    int& blink = scenery_.BlinkCount;
    if (GuiEdit* edit = TextEdit) {
        edit->CursorPos = static_cast<int>(edit->Text.size()) + 1;
        // Counting from 0, the mark clears at 0, 31 and 62 and shows "_" at 63, where the count
        // restarts at 1: "_" shows for 31 frames, then stays clear for 32.
        if (blink % kBlinkOff == 0) {
            edit->CursorMark.clear();
        } else if (blink % kBlinkOn == 0) {
            edit->CursorMark = "_";
            blink = 0;
        }
    }
    // Advances every call, with or without an edit box.
    ++blink;
}

void MenuPage::EraseLastCharacter() {
    if (TextEdit && !TextEdit->Text.empty()) TextEdit->Text.pop_back();
}

void MenuPage::DrawPicture(std::string_view name, int x, int y) {
    if (const Picture* p = game_.OmegaImageList1.find(name))
        game_.canvas().drawImage(*p, 1, static_cast<float>(x), static_cast<float>(y));
}

void MenuPage::DrawBackdrop() {
    // While the scenery has no background, as before the intro ends, no backdrop is drawn.
    if (scenery_.Background()) DrawPicture("mainback", 0, 0);
}

void MenuPage::DrawGui() { game_.OmegaGUI1.Draw(game_.canvas()); }

void MenuPage::DrawLights() {
    if (!scenery_.Background()) return;
    for (TLight* light : scenery_.Background()->Lights)
        if (light) light->Draw(game_.canvas());
}

void MenuPage::DrawRunningText() {
    // Draws the running string's current window at (30, 16), fading kGreetingFade characters at
    // each end.
    if (const MenuBackground* b = scenery_.Background(); b && b->RunningString)
        DrawTextWithFadedEnds(game_.canvas(), game_.OmegaFont2, 30, 16, b->RunningString->Window, kGreetingFade);
}

void MenuPage::DrawCentredText(const FontSpec& font, int centreX, int y, std::string_view text) {
    // Starts half the text width left of centreX: a 100-wide title centred on 418 starts at 368.
    game_.canvas().drawText(font, centreX - game_.canvas().textWidth(font, text) / 2, y, text);
}

void MenuPage::DrawTitle(std::string_view text) { DrawCentredText(game_.OmegaFont3, 418, 60, text); }

void MenuPage::DrawPointer() {
    if (game_.MouseCursor) game_.MouseCursor->Draw(game_.canvas());
}

void MenuPage::DrawMovingFrame(const std::function<void()>& pageSteps) {
    Canvas& canvas = game_.canvas();
    canvas.clear();
    canvas.beginScene();
    DrawPicture("mainback", 0, 0);
    // Sprites move before they are drawn, so each frame shows them already moved.
    game_.OmegaSprite1.MoveAll();
    game_.OmegaSprite1.DrawAll(canvas);
    // The page's steps draw over the sprites and under the pointer.
    pageSteps();
    DrawPointer();
    canvas.endScene();
}

void MenuPage::BeginPanelFrame() {
    Canvas& canvas = game_.canvas();
    canvas.clear();
    canvas.beginScene();
    DrawPicture("mainback", 0, 0);
    game_.OmegaSprite1.DrawAll(canvas);
    // The panel covers the sprites; the move made after drawing shows next frame. The scene stays
    // open: the caller draws its own steps and ends it.
    DrawPicture("spec_fon", 0, 0);
    game_.OmegaSprite1.MoveAll();
}

}  // namespace zb
