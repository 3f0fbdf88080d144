#pragma once
// The player's comfort settings in "Preferences.ini", beside the settings file: plain
// `key = value` lines. A missing file, or a line that is unknown or damaged, leaves that
// setting at its default; the defaults play the game exactly as it always played.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "shell/ActionBindings.h"

namespace zb {

inline constexpr std::string_view kPreferencesFile = "Preferences.ini";

enum class Difficulty { Easy, Normal, Hard };

struct Preferences {
    static constexpr int kMaxVolume = 100;  // percent

    ActionBindings keys = ArrowKeys();
    ActionBindings pad = DefaultPad();
    int musicVolume = kMaxVolume;
    int effectsVolume = kMaxVolume;
    bool vsync = true;
    Difficulty difficulty = Difficulty::Normal;
    bool pauseOnFocusLoss = true;

    bool operator==(const Preferences&) const = default;
};

std::string_view DifficultyName(Difficulty difficulty);  // "Easy", "Normal", "Hard"

// The file's lines for these preferences, and back. Reading keeps the default of every
// setting whose line is missing, unknown or damaged; a set of bindings that would give one
// input to two actions, or leave an action without one, falls back as a whole.
std::vector<std::string> PreferencesLines(const Preferences& preferences);
Preferences ParsePreferences(const std::vector<std::string>& lines);

// Reads the file; a missing or unreadable file gives the defaults.
Preferences ReadPreferences(const std::filesystem::path& file);
// Replaces the file whole or not at all; false when it could not be written.
[[nodiscard]] bool WritePreferences(const std::filesystem::path& file, const Preferences& preferences);

}  // namespace zb
