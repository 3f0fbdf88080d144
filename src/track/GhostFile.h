#pragma once
// Ghosts on the disk: one file a track and car in "Ghosts/" beside the settings. A file that
// cannot be used (damaged, of another track or car, of an earlier version of the track, of
// another version of the game) is passed over with a note, never trusted.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string_view>

#include "track/Ghost.h"

namespace zb {

inline constexpr std::string_view kGhostFolder = "Ghosts";

// "Ghosts/data4.prd-car2.ghost" under workDir; characters a file name should not hold become "_".
std::filesystem::path GhostPath(const std::filesystem::path& workDir, const GhostId& id);

// The ghost saved for id; nothing when there is none, or, with a note on `notes`, when the
// file cannot be used.
std::optional<GhostLap> LoadGhost(const std::filesystem::path& workDir, const GhostId& id, std::ostream& notes);

enum class GhostSave { Saved, KeptFaster, Failed };

// Saves the lap unless the ghost saved for id (perhaps by another game meanwhile) is at least
// as fast. A failure is noted on `notes`.
GhostSave SaveGhostIfFaster(const std::filesystem::path& workDir, const GhostId& id, const GhostLap& lap,
                            std::ostream& notes);

}  // namespace zb
