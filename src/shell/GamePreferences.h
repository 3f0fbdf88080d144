#pragma once
// The player's preferences in the running game: read at start-up, handed to the platform
// (volumes, vsync) whenever they change, saved by the preferences page.
namespace zb {

struct Game;

// Reads "Preferences.ini" from the working folder (defaults when it is missing) and applies it.
void LoadPreferences(Game& game);
void ApplyVolumes(Game& game);
void ApplyVsync(Game& game);
// Writes the file; a file that cannot be written is reported in a message box naming it.
[[nodiscard]] bool SavePreferences(Game& game);

}  // namespace zb
