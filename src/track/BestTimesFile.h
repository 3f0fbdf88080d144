#pragma once
// "CustomBestTimes.ini" beside the settings: the best race time of each of the players' own
// tracks, which the settings and progress files have no place for. Plain text, a line a
// track ("loop.trk = 1:05:07"), keyed like the record tables; a line that cannot be read is
// dropped. Saves merge with the file under a lock and replace it whole and atomically.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zb {

inline constexpr std::string_view kBestTimesFile = "CustomBestTimes.ini";

// Hundredths of a second by record key ("loop.trk").
using BestTimes = std::map<std::string, int, std::less<>>;

std::vector<std::string> BestTimesLines(const BestTimes& times);
BestTimes ParseBestTimes(const std::vector<std::string>& lines);

// Empty when the file is missing or unreadable.
BestTimes LoadBestTimes(const std::filesystem::path& file);

// Keeps `hundredths` as the track's best time unless the file holds one as fast. False when
// the file could not be written.
bool SaveBestTime(const std::filesystem::path& file, std::string_view trackKey, int hundredths);

}  // namespace zb
