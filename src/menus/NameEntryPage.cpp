// The name entry: the player confirms or types the name the game greets them with.
#include "actors/TRunningString.h"
#include "menus/MenuBackground.h"
#include "menus/MenuFrame.h"
#include "menus/MenuPages.h"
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

void EnterNameEntry(Game& game) {
    game.ClearKeyReleased();
    game.GameState = gsEnterName;

    BeginLayout(game);
    AddMenuButton(game, 1, "b_ok", -290, 434, [&game] { ConfirmName(game); });
    game.OmegaBitmapFont1 = FontSpec{"Arial Black", 23, Colour{10, 10, 10, 255}};
    GuiEdit* edit = AddMenuEdit(game, "e_name", -547, 363, game.PlayerName);

    game.OmegaGUI1.Focus(edit);
    game.menu.EditClicked = true;
    game.menu.MenuPicture =
        game.OmegaSprite1.Create<TMenuScreen>(game, -693.0f, 104.0f, 20, "scr_entername", "scr_NAMEenter", 255);
    game.OmegaSprite1.MoveAll();
    game.FrameCount = 0;
}

void LeaveNameEntry(Game& game) {
    if (game.menu.TextEdit) game.PlayerName = game.menu.TextEdit->Text;
    game.OmegaGUI1.Focus(nullptr);
    DestroyLayout(game);
    KillMenuPicture(game.menu.MenuPicture);
    game.OmegaSprite1.PurgeDead();
}

void ConfirmName(Game& game) {
    GuiEdit* edit = game.menu.TextEdit;
    if (!edit || edit->Text.empty()) return;
    // The name is saved before the page goes: a settings file that cannot be written keeps
    // the player here, with the message on the screen.
    game.PlayerName = edit->Text;
    const bool saved = SaveSettings(game);
    edit->Text = game.PlayerName;  // without the "%" the file cannot keep
    if (!saved) return;
    LeaveScreen(game, gsEnterName);
    if (game.menu.Background && game.menu.Background->RunningString)
        game.menu.Background->RunningString->SetText(GreetingText(game));
    ClickSound(game);
    EnterScreen(game, gsMainMenu);
}

void ProcessNameEntry(Game& game) {
    BlinkEditCursor(game);
    if (game.TakeKeyRelease(vk::Return) && game.menu.TextEdit && !game.menu.TextEdit->Text.empty()) {
        ConfirmName(game);
        if (game.GameState != gsEnterName) return;
    }
    if (game.TakeKeyRelease(vk::Back)) EraseLastCharacter(game);

    TMenuScreen* picture = game.menu.MenuPicture;
    if (game.FrameCount > 50 && game.FrameCount < 80 && picture && picture->X < kPictureRestX) {
        game.menu.Button[0]->X += kSlideStep;
        picture->X += kSlideStep;
        game.menu.TextEdit->X += kSlideStep;
    }
    if (game.FrameCount < 80) ++game.FrameCount;

    Canvas& canvas = game.canvas();
    canvas.clear();
    canvas.beginScene();
    DrawPicture(game, "mainback", 0, 0);
    game.OmegaSprite1.MoveAll();
    game.OmegaSprite1.DrawAll(canvas);
    DrawPicture(game, "scr_title", 0, 0);
    if (picture) picture->Draw(canvas);
    DrawGui(game);
    DrawLights(game);
    DrawPointer(game);
    canvas.endScene();
}

}  // namespace zb
