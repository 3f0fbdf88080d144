/*
 * Reads the preferences file into the game and applies its volumes and vsync at once. Saving
 * reports a failed write in a message box and returns false.
 */
#include "shell/GamePreferences.h"

#include <string>

#include "shell/Game.h"
#include "shell/Preferences.h"

namespace zb {

void LoadPreferences(Game& game) {
    game.comfort.preferences = ReadPreferences(game.WorkPath(kPreferencesFile));
    ApplyVolumes(game);
    ApplyVsync(game);
}

void ApplyVolumes(Game& game) {
    const Preferences& p = game.comfort.preferences;
    game.platform.audio.setVolumes(p.musicVolume, p.effectsVolume);
}

void ApplyVsync(Game& game) { game.window().setVsync(game.comfort.preferences.vsync); }

bool SavePreferences(Game& game) {
    if (WritePreferences(game.WorkPath(kPreferencesFile), game.comfort.preferences)) return true;
    game.window().messageBox("Cannot write the file \"" + std::string(kPreferencesFile) +
                             "\". It was left unchanged.");
    return false;
}

}  // namespace zb
