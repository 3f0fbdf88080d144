/*
 * Builds the players' own tracks from .trk sources in a folder. Each source is compiled for
 * racing, checked for faults and turned into a CustomTrack, whose TTrack carries a shortened name,
 * a file name under the custom folder and a lap length worked out from its path points.
 * LoadCustomTracks gathers the sources, sorts them by path and caps their number before loading
 * each one through LoadCustomTrack. A source that fails to compile or check still yields an entry,
 * holding its error and left locked with no items.
 */
#include "track/CustomTracks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <system_error>

#include "track/TrackCompiler.h"

namespace zb {
namespace {

// A car, 46 px long, is taken as 4 m: the length shown is the lap of the computer drivers' path.
constexpr double kPixelsPerMetre = 11.5;
// The track choice page's title has room for this many characters.
constexpr std::size_t kMaxShownName = 20;

// Sorts the path points by Param2, then sums the straight distances between consecutive points,
// including the closing leg from the last back to the first. Example: points at (0,0), (230,0),
// (230,230) and (0,230) give 920 px, shown as "80.0". With no path points the loop never runs and
// the result is "0.0".
std::string LapLengthText(const std::vector<TTrackItem>& items) {
    std::vector<const TTrackItem*> path;
    for (const TTrackItem& item : items)
        if (item.Kind == trackkind::PathPoint) path.push_back(&item);
    // stable_sort keeps file order among points that share a Param2 value.
    std::stable_sort(path.begin(), path.end(), [](auto* a, auto* b) { return a->Param2 < b->Param2; });
    double length = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const TTrackItem& a = *path[i];
        const TTrackItem& b = *path[(i + 1) % path.size()];
        length += std::hypot(double(b.X) - a.X, double(b.Y) - a.Y);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", length / kPixelsPerMetre);
    return text;
}

std::string ShownName(const std::filesystem::path& source) {
    std::string name = source.stem().string();
    // Example: a 25-character stem becomes its first 17 characters plus three dots, exactly 20
    // characters.
    if (name.size() > kMaxShownName) name = name.substr(0, kMaxShownName - 3) + "...";
    return name;
}

bool IsSource(const std::filesystem::directory_entry& entry) {
    std::error_code error;
    // The error_code form keeps an unreadable entry from throwing. Such an entry reports false, so
    // it counts as not a directory.
    return entry.path().extension() == kCustomTrackExtension && !entry.is_directory(error);
}

}  // namespace

std::string CustomTrackFileName(std::string_view fileName) {
    return std::string(kCustomTrackFolder) + "\\" + std::string(fileName);
}

CustomTrack LoadCustomTrack(const std::filesystem::path& source) {
    const std::string fileName = source.filename().string();
    CustomTrack custom;
    TTrack& track = custom.track;
    track.Name = ShownName(source);
    track.FileName = CustomTrackFileName(fileName);
    track.BestTime = kNoTime;
    track.PlacePoints = {0, 0, 0};

    tracks::CompiledTrack compiled = tracks::CompileTrackFile(source, fileName, TrackUse::Race);
    // Laps and opponents are set even when compilation fails, so a faulty entry still shows
    // numbers. A zero from the source falls back to the defaults.
    track.Laps = compiled.laps ? compiled.laps : kCustomTrackLaps;
    track.Opponents = compiled.opponents ? compiled.opponents : kCustomTrackOpponents;
    if (!compiled.ok()) {
        custom.error = compiled.error;
        return custom;
    }
    // The fault check uses the opponent count just settled, so a source that leaves it out is
    // checked against kCustomTrackOpponents.
    if (const std::string fault = FindTrackFault(compiled.items, TrackUse::Race, track.Opponents); !fault.empty()) {
        custom.error = fileName + ": " + fault;
        return custom;
    }
    track.LengthText = LapLengthText(compiled.items);
    // Only a track that compiled and passed the check gets unlocked and receives its items.
    track.Unlocked = true;
    custom.items = std::move(compiled.items);
    return custom;
}

std::vector<CustomTrack> LoadCustomTracks(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> sources;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    std::size_t looked = 0;
    // Every entry looked at is counted, not just sources, so a huge folder stops after
    // kMaxFolderEntries. A missing folder sets error at once and yields nothing. An error while
    // stepping ends the scan with whatever was found so far.
    for (; !error && entries != std::filesystem::directory_iterator() && looked < kMaxFolderEntries;
         entries.increment(error), ++looked)
        if (IsSource(*entries)) sources.push_back(entries->path());
    // Sorting before the cap means the kept sources are the first in path order, whatever order
    // the directory lists them in.
    std::sort(sources.begin(), sources.end());
    if (sources.size() > kMaxCustomTracks) {
        std::fprintf(stderr, "Tracks: only the first %zu of %zu track sources are listed\n", kMaxCustomTracks,
                     sources.size());
        sources.resize(kMaxCustomTracks);
    }
    std::vector<CustomTrack> tracks;
    for (const auto& source : sources) tracks.push_back(LoadCustomTrack(source));
    return tracks;
}

}  // namespace zb
