/*
 * Runs the name entry page. SetUp adds an OK button, a focused edit box holding the current player
 * name and a title picture placed far to the left. Each frame, Process blinks the cursor, takes
 * Enter and Backspace, slides the picture, the button and the box into view, and draws.
 * ConfirmName is reached by the button or by Enter. It saves the name, and only if that succeeds
 * it sets the background's scrolling text to GreetingText and asks for the main menu. Leave copies
 * the box into the player name even when the name was never confirmed.
 */
#include "menus/NameEntryPage.h"

#include "actors/TRunningString.h"
#include "menus/MenuBackground.h"
#include "menus/TMenuScreen.h"
#include "platform/Keys.h"
#include "shell/Game.h"
#include "shell/Settings.h"

namespace zb {

namespace {

constexpr float kSlideStep = 40.0f;
constexpr float kPictureRestX = 107.0f;

}  // namespace

std::string GreetingText(const Game& game) {
    return std::string(TRunningString::kWindowLength, ' ') + "Hello, " + game.PlayerName +
           "!         Your score is  " + std::to_string(game.Score) + "           Target score is:  " +
           std::to_string(game.TargetScore) + "            Cars avaible: " + std::to_string(game.CarsUnlocked) +
           "           Tracks avaible: " + std::to_string(game.TracksUnlocked) + std::string(TRunningString::Credits());
}

NameEntryPage::NameEntryPage(Game& game, MenuScenery& scenery) : MenuPage(game, scenery, gsEnterName) {}

void NameEntryPage::SetUp() {
    game_.ClearKeyReleased();
    BeginLayout();
    AddMenuButton(1, "b_ok", -290, 434, [this] { ConfirmName(); });
    game_.OmegaBitmapFont1 = FontSpec{"Arial Black", 23, Colour{10, 10, 10, 255}};
    GuiEdit* edit = AddMenuEdit("e_name", -547, 363, game_.PlayerName);

    game_.OmegaGUI1.Focus(edit);
    EditClicked = true;
    MenuPicture = AddPicture(-693.0f, 104.0f, 20, "scr_entername", "scr_NAMEenter", 255);
    game_.OmegaSprite1.MoveAll();
    FrameCount = 0;
}

void NameEntryPage::Leave() {
    if (TextEdit) game_.PlayerName = TextEdit->Text;
    game_.OmegaGUI1.Focus(nullptr);
}

void NameEntryPage::ConfirmName() {
    // Leaving() blocks a second confirmation once the page change has begun, and an empty name is
    // never taken.
    if (Leaving() || !TextEdit || TextEdit->Text.empty()) return;
    // The name is saved before the page goes: a settings file that cannot be written keeps
    // the player here, with the message on the screen.
    game_.PlayerName = TextEdit->Text;
    const bool saved = SaveSettings(game_);
    TextEdit->Text = game_.PlayerName;  // without the "%" the file cannot keep
    if (!saved) return;
    if (MenuBackground* background = Scenery().Background(); background && background->RunningString)
        background->RunningString->SetText(GreetingText(game_));
    ChangePage(gsMainMenu);
}

void NameEntryPage::Process() {
    BlinkEditCursor();
    if (game_.TakeKeyRelease(vk::Return) && TextEdit && !TextEdit->Text.empty()) {
        ConfirmName();
        // Once leaving has begun, nothing more is handled or drawn on this page.
        if (Leaving()) return;
    }
    if (game_.TakeKeyRelease(vk::Back)) EraseLastCharacter();

    // While the counter reads 51 to 79 and the picture is still left of 107, the picture, button
    // and box each move 40 a frame. From -693 that takes 20 steps, at counts 51 to 70, so the
    // picture stops exactly at 107, with the button at 510 and the box at 253.
    if (FrameCount > 50 && FrameCount < 80 && MenuPicture && MenuPicture->X < kPictureRestX) {
        Button[0]->X += kSlideStep;
        MenuPicture->X += kSlideStep;
        TextEdit->X += kSlideStep;
    }
    // The counter stops at 80, which ends the slide window and keeps the counter from growing.
    if (FrameCount < 80) ++FrameCount;

    DrawMovingFrame([this] {
        DrawPicture("scr_title", 0, 0);
        if (MenuPicture) MenuPicture->Draw(game_.canvas());
        DrawGui();
        DrawLights();
    });
}

}  // namespace zb
