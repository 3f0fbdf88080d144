/*
 * Runs the game object's life. FormCreate sets the start values and builds the catalogues, then
 * lets the settings, progress and preferences files override them. FormShow starts the menu music
 * and the intro page. The timer runs one page frame and applies any page change, and the key
 * handlers keep the key tables.
 */
#include "shell/FormEvents.h"

#include <chrono>
#include <string>

#include "platform/Keys.h"
#include "shell/CustomTrackLoading.h"
#include "shell/Game.h"
#include "shell/GamePreferences.h"
#include "shell/PictureLoading.h"
#include "shell/Settings.h"
#include "shell/TCursor.h"

namespace zb {

namespace {

bool ValidKey(int key) { return key >= 0 && key < vk::Count; }

}  // namespace

void ResetScoreTable(Game& game) {
    for (int i = 1; i <= static_cast<int>(game.ScoreTable.size()); ++i)
        game.ScoreTable[i - 1] = ScoreRow{std::to_string(i), "Anonymous", std::to_string(1100 - 100 * i)};
}

void MarkUnlocked(Game& game) {
    // Both loops stop at the catalogue's slots, so a count read from a damaged file cannot index
    // past them.
    for (int i = 0; i < game.TracksUnlocked && i < kTrackSlots; ++i) game.catalogue.Tracks[i].Unlocked = true;
    for (int i = 0; i < game.CarsUnlocked && i < kCarSlots; ++i) game.catalogue.Cars[i].Unlocked = true;
}

void FormCreate(Game& game) {
    game.random.Seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    game.FullScreen = false;
    game.FullScreenApplied = false;
    game.MusicOn = true;
    game.SoundOn = true;
    game.AddText.clear();
    game.PlayerName.clear();
    ResetScoreTable(game);
    game.Score = 0;
    game.RaceImagesPending = true;
    game.ClearKeyReleased();
    LoadGamePictures(game, game.OmegaImageList1, PictureContainer::Menus);
    BuildTrackCatalogue(game.catalogue);
    BuildCarCatalogue(game.catalogue);
    AddCustomTracks(game);
    game.Score = 0;
    // The unlock start values are set before the loaders below, which replace them when their
    // files exist; MarkUnlocked then opens catalogue entries from whatever counts result.
    game.TargetScore = 300;
    game.UnlockStage = 0;
    game.UnlockThresholds = {400, 500, 1000, 500, 2000, 2000, 2500, 4000, 4500};
    game.MouseCursor = game.OmegaSprite1.Create<TCursor>(game);
    game.TracksUnlocked = 3;
    game.CarsUnlocked = 2;
    // Each loader checks that its file exists; a missing file keeps the start values.
    LoadSettings(game);
    LoadProgress(game);
    LoadPreferences(game);
    MarkUnlocked(game);
    game.OmegaFont1 = FontSpec{"Friday13", 30, Colour{255, 255, 255, 255}};
}

void FormShow(Game& game) {
    game.PlayMusic("menumusic");
    if (!game.MusicOn) game.StopMusic("menumusic");
    game.screens.GoTo(gsIntro);
}

void OmegaTimer1Timer(Game& game) {
    // While a score is being sent the notice takes the frame and the page waits under it.
    if (game.scoreSending && game.scoreSending->Frame(game)) return;
    game.screens.Process();
    // A page asked for during the frame comes now, before the next frame.
    game.screens.ApplyChange();
}

void FormKeyDown(Game& game, int key) {
    if (ValidKey(key)) game.KeyDown[key] = true;
}

void FormKeyUp(Game& game, int key) {
    if (!ValidKey(key)) return;
    // KeyReleased stays set until ClearKeyReleased, so a key pressed and let go within one frame
    // is still seen.
    game.KeyReleased[key] = true;
    game.KeyDown[key] = false;
}

void FormDestroy(Game& game) {
    for (const char* track : {"losemusic", "gamemusic", "menumusic"}) game.UnloadMusic(track);
}

}  // namespace zb
