/*
 * Runs the options page. SetUp builds Apply, Cancel, three switch buttons, a More button, a
 * free-text edit box and a title picture, with the buttons starting off screen. Each frame,
 * Process slides the buttons toward their targets and handles Backspace and Escape. The music and
 * sound switches act as soon as they are clicked, but full screen changes only on Apply. Apply,
 * Cancel and Escape all save the settings and return to the main menu only when the save succeeds.
 * saved_ holds the music, sound and text found on opening from the main menu, and it passes
 * through the scenery while the preferences page is shown.
 */
#include "menus/OptionsPage.h"

#include "menus/PreferencesPage.h"
#include "menus/TMenuScreen.h"
#include "platform/Keys.h"
#include "shell/Game.h"
#include "shell/Settings.h"

namespace zb {

namespace {

// Slots are 1-based: a slot's button lives in Button[slot - 1]. More is added with slot 0 and is
// tracked in more_ instead.
enum Slot { kApply = 1, kFullScreenSwitch = 2, kMusicSwitch = 3, kSoundSwitch = 4, kCancel = 5 };

struct SlidingButton {
    int slot;
    float startX, y, targetX, step;
};
// SetUp places each button at startX. Every frame, Process hands targetX and step to Slide, so
// Apply comes in from the left and the other buttons from the right.
constexpr std::array<SlidingButton, 5> kButtons = {{
    {kApply, -180, 500, 180, 20},
    {kCancel, 820, 500, 465, -20},
    {kFullScreenSwitch, 820, 209, 600, -13},
    {kMusicSwitch, 880, 268, 600, -13},
    {kSoundSwitch, 940, 327, 600, -13},
}};

constexpr int kSwitchTile = 1;

// "More" slides in from the right under the switches, after Cancel.
constexpr SlidingButton kMore{0, 1000, 500, 640, -20};

}  // namespace

OptionsPage::OptionsPage(Game& game, MenuScenery& scenery) : MenuPage(game, scenery, gsOptions) {}

void OptionsPage::ShowSwitch(int slot, bool on) {
    // A picture missing from the image list leaves the button with zero width and height.
    GuiButton* b = Button[slot - 1];
    if (!b) return;
    const Picture* p = game_.OmegaImageList1.find(on ? "b_on" : "b_off");
    b->NormalPicture = p;
    b->NormalTile = kSwitchTile;
    b->HoverPicture = nullptr;
    b->Width = p ? p->tileWidth : 0;
    b->Height = p ? p->tileHeight : 0;
}

void OptionsPage::ShowSwitches() {
    ShowSwitch(kFullScreenSwitch, game_.FullScreen);
    ShowSwitch(kMusicSwitch, game_.MusicOn);
    ShowSwitch(kSoundSwitch, game_.SoundOn);
}

void OptionsPage::AddSwitch(int slot, float x, float y, void (OptionsPage::*handler)()) {
    GuiButton* b = gui_.Page()->AddButton();
    b->X = x;
    b->Y = y;
    // The member pointer is called on this page, so the button must not outlive the page.
    b->OnClick = [this, handler] { (this->*handler)(); };
    Button[slot - 1] = b;
}

void OptionsPage::ToggleFullScreen() {
    game_.FullScreen = !game_.FullScreen;
    ClickSound();
    ShowSwitch(kFullScreenSwitch, game_.FullScreen);
}

void OptionsPage::ToggleMusic() {
    game_.MusicOn = !game_.MusicOn;
    if (game_.MusicOn)
        game_.PlayMusic("menumusic");
    else
        game_.StopMusic("menumusic");
    ClickSound();
    ShowSwitch(kMusicSwitch, game_.MusicOn);
}

void OptionsPage::ToggleSound() {
    game_.SoundOn = !game_.SoundOn;
    game_.PlayEffect("check");  // heard only when the sound has just been switched on
    ShowSwitch(kSoundSwitch, game_.SoundOn);
}

// Takes the edit box's text and writes the settings. When the file cannot be written the
// page stays open, so nothing is lost silently.
bool OptionsPage::StoreAndSave() {
    if (TextEdit) game_.AddText = TextEdit->Text;
    const bool saved = SaveSettings(game_);
    if (TextEdit) TextEdit->Text = game_.AddText;  // without the "%" the file cannot keep
    return saved;
}

void OptionsPage::Apply() {
    if (Leaving() || !StoreAndSave()) return;
    // Setting the wanted mode (rather than toggling) keeps the screen and the flag in step.
    if (game_.FullScreenApplied != game_.FullScreen) game_.window().setFullScreen(game_.FullScreen);
    // FullScreenApplied records the mode the window was last set to, and Cancel copies it back
    // into FullScreen.
    game_.FullScreenApplied = game_.FullScreen;
    ChangePage(gsMainMenu);
}

void OptionsPage::RestoreAndLeave() {
    // Full screen changes only on Apply, so undoing it means taking the applied mode rather than
    // anything in saved_.
    game_.FullScreen = game_.FullScreenApplied;
    game_.SoundOn = saved_.soundOn;
    // Music is started or stopped only when its state differs from the snapshot, so music already
    // playing in the wanted state is left alone.
    if (game_.MusicOn != saved_.musicOn) {
        game_.MusicOn = saved_.musicOn;
        if (saved_.musicOn)
            game_.PlayMusic("menumusic");
        else
            game_.StopMusic("menumusic");
    }
    // The old text goes back into the edit box first, because StoreAndSave reads the text from
    // there.
    if (TextEdit) TextEdit->Text = saved_.addText;
    if (!StoreAndSave()) {
        // When the save fails the page stays open, with the switches redrawn to show the restored
        // values.
        ShowSwitches();
        return;
    }
    ChangePage(gsMainMenu, false);
}

void OptionsPage::Cancel() {
    if (Leaving()) return;
    ClickSound();
    RestoreAndLeave();
}

// The options stay as they are, unsaved, until Apply or Cancel back here; what Cancel puts back
// waits in the scenery, which outlives this page.
void OptionsPage::OpenPreferences() {
    if (Leaving()) return;
    Scenery().OptionsAway = saved_;
    ChangePage(gsPreferences);
}

void OptionsPage::SetUp() {
    game_.ClearKeyReleased();

    BeginLayout();
    AddMenuButton(kApply, "b_apply", kButtons[0].startX, kButtons[0].y, [this] { Apply(); });
    AddMenuButton(kCancel, "b_cancel", kButtons[1].startX, kButtons[1].y, [this] { Cancel(); });
    AddSwitch(kFullScreenSwitch, kButtons[2].startX, kButtons[2].y, &OptionsPage::ToggleFullScreen);
    AddSwitch(kMusicSwitch, kButtons[3].startX, kButtons[3].y, &OptionsPage::ToggleMusic);
    AddSwitch(kSoundSwitch, kButtons[4].startX, kButtons[4].y, &OptionsPage::ToggleSound);
    ShowSwitches();

    game_.OmegaBitmapFont1 = FontSpec{"Arial Black", 18, Colour{220, 220, 220, 255}};
    AddMenuEdit("Edit", 553, 388, game_.AddText);

    MenuPicture = AddPicture(50.0f, 211.0f, 500, "scr_opt", "scrOptions", 255);
    more_ = AddMenuButton(0, "b_more", kMore.startX, kMore.y, [this] { OpenPreferences(); });
    FrameCount = 0;
    // On an opening from the main menu, the snapshot is taken now from the current settings. On a
    // return from preferences, the snapshot stored by OpenPreferences is used, so Cancel still
    // undoes changes made before the visit.
    saved_ = Scenery().OptionsAway.value_or(MenuScenery::OptionsOnOpening{game_.MusicOn, game_.SoundOn, game_.AddText});
    // Clearing the stored snapshot makes the next opening from the main menu take a fresh one.
    Scenery().OptionsAway.reset();
    // The cursor blinks only after EditClicked has been set.
    EditClicked = false;
}

void OptionsPage::Leave() {
    if (TextEdit) game_.AddText = TextEdit->Text;
    game_.OmegaGUI1.Focus(nullptr);
}

void OptionsPage::Process() {
    if (EditClicked) BlinkEditCursor();
    if (game_.TakeKeyRelease(vk::Back)) EraseLastCharacter();
    // Escape does what Cancel does, but plays the key sound instead of the click.
    if (game_.TakeKeyRelease(vk::Escape)) {
        KeySound();
        RestoreAndLeave();
        // Once leaving has begun, the frame is not drawn.
        if (Leaving()) return;
    }

    for (const SlidingButton& s : kButtons)
        if (GuiButton* b = Button[s.slot - 1]) Slide(b->X, s.targetX, s.step);
    if (more_) Slide(more_->X, kMore.targetX, kMore.step);

    BeginPanelFrame();
    DrawGui();
    DrawLights();
    DrawRunningText();
    DrawTitle("OPTIONS");
    DrawPointer();
    game_.canvas().endScene();
}

}  // namespace zb
