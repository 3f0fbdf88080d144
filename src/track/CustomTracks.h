#pragma once
// Players' own tracks: sources in the text track format (track/TrackCompiler.h) in the folder
// "Tracks" beside the settings, compiled when the game starts by the compiler that builds the
// game's own tracks. Each is listed after the catalogue's tracks; a faulty one keeps its error.
#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

#include "track/Catalogue.h"

namespace zb {

constexpr std::string_view kCustomTrackFolder = "Tracks";
constexpr std::string_view kCustomTrackExtension = ".trk";
// Sources beyond this many (in file name order) are not listed; a folder is looked through
// only so far, whatever else it holds.
constexpr std::size_t kMaxCustomTracks = 24;
constexpr std::size_t kMaxFolderEntries = 4096;
// What a source leaves out.
constexpr int kCustomTrackLaps = 5;
constexpr int kCustomTrackOpponents = 5;

// One source, compiled and checked for a race. The track is named after the file.
CustomTrack LoadCustomTrack(const std::filesystem::path& source);

// Every source of the folder in file name order; nothing when there is no folder.
std::vector<CustomTrack> LoadCustomTracks(const std::filesystem::path& folder);

// The name the game knows a player's track file by, as in "Tracks\loop.trk".
std::string CustomTrackFileName(std::string_view fileName);

}  // namespace zb
