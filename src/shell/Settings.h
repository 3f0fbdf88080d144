#pragma once
// The settings file "Config.cfg" (switches, texts, name table; 25 lines) and the progress
// file "Configdat.cfg" (score, unlocks, best times; 80 lines), every line coded.
#include <string>
#include <string_view>

namespace zb {

struct Game;

inline constexpr std::string_view kSettingsFile = "Config.cfg";
inline constexpr std::string_view kProgressFile = "Configdat.cfg";

// Both write the whole file or nothing. A file that cannot be written is reported in a
// message box naming it, the old file stays as it was, and false is returned so that the
// step which asked for the save can stop there.
[[nodiscard]] bool SaveSettings(Game& game);
[[nodiscard]] bool SaveProgress(Game& game);

// Read the files when they exist. Damaged values keep their start values.
void LoadSettings(Game& game);
void LoadProgress(Game& game);

// A value as a settings line: padded with "%" to a multiple of 5 characters, then coded.
std::string EncodeValue(std::string_view text);
// The reverse: decoded, trailing "%" removed.
std::string DecodeValue(std::string_view line);
// Cuts "%" characters off the end ("%%%" becomes empty).
std::string StripFiller(std::string text);

}  // namespace zb
