// Options: full screen, music and sound switches and a free text. Music and sound change at
// once, full screen on Apply; Cancel and Escape put everything back as the page found it.
#include "menus/MenuFrame.h"
#include "menus/MenuPages.h"
#include "menus/TMenuScreen.h"
#include "platform/Keys.h"
#include "shell/Game.h"
#include "shell/Settings.h"

namespace zb {

namespace {

enum Slot { kApply = 1, kFullScreenSwitch = 2, kMusicSwitch = 3, kSoundSwitch = 4, kCancel = 5 };

struct SlidingButton {
    int slot;
    float startX, y, targetX, step;
};
constexpr std::array<SlidingButton, 5> kButtons = {{
    {kApply, -180, 500, 180, 20},
    {kCancel, 820, 500, 465, -20},
    {kFullScreenSwitch, 820, 209, 600, -13},
    {kMusicSwitch, 880, 268, 600, -13},
    {kSoundSwitch, 940, 327, 600, -13},
}};

constexpr int kSwitchTile = 1;

GuiButton*& Button(Game& game, int slot) { return game.menu.Button[slot - 1]; }

void ShowSwitch(Game& game, int slot, bool on) {
    GuiButton* b = Button(game, slot);
    if (!b) return;
    const Picture* p = game.OmegaImageList1.find(on ? "b_on" : "b_off");
    b->NormalPicture = p;
    b->NormalTile = kSwitchTile;
    b->HoverPicture = nullptr;
    b->Width = p ? p->tileWidth : 0;
    b->Height = p ? p->tileHeight : 0;
}

void ShowSwitches(Game& game) {
    ShowSwitch(game, kFullScreenSwitch, game.FullScreen);
    ShowSwitch(game, kMusicSwitch, game.MusicOn);
    ShowSwitch(game, kSoundSwitch, game.SoundOn);
}

void AddSwitch(Game& game, const SlidingButton& place, void (*handler)(Game&)) {
    GuiButton* b = game.menu.GuiPage->AddButton();
    b->X = place.startX;
    b->Y = place.y;
    b->OnClick = [&game, handler] { handler(game); };
    Button(game, place.slot) = b;
}

void ToggleFullScreenSwitch(Game& game) {
    game.FullScreen = !game.FullScreen;
    ClickSound(game);
    ShowSwitch(game, kFullScreenSwitch, game.FullScreen);
}

void ToggleMusicSwitch(Game& game) {
    game.MusicOn = !game.MusicOn;
    if (game.MusicOn)
        game.PlayMusic("menumusic");
    else
        game.StopMusic("menumusic");
    ClickSound(game);
    ShowSwitch(game, kMusicSwitch, game.MusicOn);
}

void ToggleSoundSwitch(Game& game) {
    game.SoundOn = !game.SoundOn;
    game.PlayEffect("check");  // heard only when the sound has just been switched on
    ShowSwitch(game, kSoundSwitch, game.SoundOn);
}

// Takes the edit box's text and writes the settings. When the file cannot be written the
// page stays open, so nothing is lost silently.
bool StoreAndSave(Game& game) {
    GuiEdit* edit = game.menu.TextEdit;
    if (edit) game.AddText = edit->Text;
    const bool saved = SaveSettings(game);
    if (edit) edit->Text = game.AddText;  // without the "%" the file cannot keep
    return saved;
}

void Apply(Game& game) {
    if (!StoreAndSave(game)) return;
    LeaveScreen(game, gsOptions);
    // Setting the wanted mode (rather than toggling) keeps the screen and the flag in step.
    if (game.FullScreenApplied != game.FullScreen) game.window().setFullScreen(game.FullScreen);
    ClickSound(game);
    EnterScreen(game, gsMainMenu);
    game.FullScreenApplied = game.FullScreen;
}

void RestoreAndLeave(Game& game) {
    MenuFields& m = game.menu;
    game.FullScreen = game.FullScreenApplied;
    game.SoundOn = m.SavedSoundOn;
    if (game.MusicOn != m.SavedMusicOn) {
        game.MusicOn = m.SavedMusicOn;
        if (m.SavedMusicOn)
            game.PlayMusic("menumusic");
        else
            game.StopMusic("menumusic");
    }
    if (m.TextEdit) m.TextEdit->Text = m.SavedAddText;
    if (!StoreAndSave(game)) {
        ShowSwitches(game);
        return;
    }
    LeaveScreen(game, gsOptions);
    EnterScreen(game, gsMainMenu);
}

void Cancel(Game& game) {
    ClickSound(game);
    RestoreAndLeave(game);
}

}  // namespace

void EnterOptions(Game& game) {
    game.ClearKeyReleased();
    game.GameState = gsOptions;

    BeginLayout(game);
    AddMenuButton(game, kApply, "b_apply", kButtons[0].startX, kButtons[0].y, [&game] { Apply(game); });
    AddMenuButton(game, kCancel, "b_cancel", kButtons[1].startX, kButtons[1].y, [&game] { Cancel(game); });
    AddSwitch(game, kButtons[2], ToggleFullScreenSwitch);
    AddSwitch(game, kButtons[3], ToggleMusicSwitch);
    AddSwitch(game, kButtons[4], ToggleSoundSwitch);
    ShowSwitches(game);

    game.OmegaBitmapFont1 = FontSpec{"Arial Black", 18, Colour{220, 220, 220, 255}};
    AddMenuEdit(game, "Edit", 553, 388, game.AddText);

    game.menu.MenuPicture = game.OmegaSprite1.Create<TMenuScreen>(game, 50.0f, 211.0f, 500, "scr_opt", "scrOptions", 255);
    game.FrameCount = 0;
    game.menu.SavedSoundOn = game.SoundOn;
    game.menu.SavedMusicOn = game.MusicOn;
    game.menu.SavedFullScreen = game.FullScreen;
    game.menu.SavedAddText = game.AddText;
    game.menu.EditClicked = false;
}

void LeaveOptions(Game& game) {
    if (game.menu.TextEdit) game.AddText = game.menu.TextEdit->Text;
    game.OmegaGUI1.Focus(nullptr);
    DestroyLayout(game);
    KillMenuPicture(game.menu.MenuPicture);
    game.OmegaSprite1.PurgeDead();
}

void ProcessOptions(Game& game) {
    if (game.menu.EditClicked) BlinkEditCursor(game);
    if (game.TakeKeyRelease(vk::Back)) EraseLastCharacter(game);
    if (game.TakeKeyRelease(vk::Escape)) {
        KeySound(game);
        RestoreAndLeave(game);
        if (game.GameState != gsOptions) return;
    }

    for (const SlidingButton& s : kButtons)
        if (GuiButton* b = Button(game, s.slot)) Slide(b->X, s.targetX, s.step);

    Canvas& canvas = game.canvas();
    canvas.clear();
    canvas.beginScene();
    DrawPicture(game, "mainback", 0, 0);
    game.OmegaSprite1.DrawAll(canvas);
    DrawPicture(game, "spec_fon", 0, 0);
    game.OmegaSprite1.MoveAll();
    DrawGui(game);
    DrawLights(game);
    DrawRunningText(game);
    DrawTitle(game, "OPTIONS");
    DrawPointer(game);
    canvas.endScene();
}

}  // namespace zb
