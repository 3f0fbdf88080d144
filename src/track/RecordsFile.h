#pragma once
// "Records.ini" beside the settings: the record tables of every track (track/Records.h) as
// plain text. Saves replace the file whole and atomically, under a lock, after merging with
// what is on the disk then, so two game instances finishing races at once both keep theirs.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "track/Records.h"

namespace zb {

inline constexpr std::string_view kRecordsFile = "Records.ini";

// The book in the file; empty when the file is missing or unreadable. Damaged lines are dropped.
RecordBook LoadRecords(const std::filesystem::path& file);

// What a finished race did to its track's tables.
struct RecordsAdded {
    int racePlace = 0;  // place of the race time in its table, 0: not kept
    int lapPlace = 0;   // place of the best lap in its table, 0: not kept
    TrackRecords track; // the track's tables afterwards
    bool saved = false; // false: the file could not be written (the tables above still hold the race)
};

// Today's date as the records keep it ("2026-12-13", local time).
std::string TodaysDate();

// Adds a race's time and its best lap (either may be missing) to the tables of the track and
// mode, and saves the file.
RecordsAdded AddRecords(const std::filesystem::path& file, std::string_view trackKey, RaceMode mode,
                        const std::optional<RecordEntry>& raceTime, const std::optional<RecordEntry>& bestLap);

}  // namespace zb
