/*
 * Connects the record tables to the disk. Loading reads the file's lines within fixed limits and
 * parses them. Adding records takes a lock file, reloads the file, inserts into the track's tables
 * and rewrites the whole file only when a place was won.
 */
#include "track/RecordsFile.h"

#include <ctime>

#include "platform/FileLock.h"
#include "platform/TextFile.h"

namespace zb {

namespace {

// Far more than the tables of every track can fill; a bigger file is damaged and read only so far.
constexpr LineLimits kRecordsLimits{.maxLines = 20'000, .maxLineLength = 200};

// The lock is a sibling file with ".lock" appended, e.g. Records.ini.lock.
std::filesystem::path LockFileOf(const std::filesystem::path& file) { return file.string() + ".lock"; }

}  // namespace

std::string TodaysDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

RecordBook LoadRecords(const std::filesystem::path& file) {
    const auto lines = ReadLines(file, kRecordsLimits);
    return lines ? ParseRecords(*lines) : RecordBook{};
}

RecordsAdded AddRecords(const std::filesystem::path& file, std::string_view trackKey, RaceMode mode,
                        const std::optional<RecordEntry>& raceTime, const std::optional<RecordEntry>& bestLap) {
    const FileLock lock(LockFileOf(file));
    // Reading under the lock picks up records another instance saved since this one last read.
    RecordBook book = LoadRecords(file);
    TrackRecords& track = book[std::string(trackKey)];
    RecordsAdded added;
    if (raceTime) added.racePlace = track.Table(mode, RecordKind::RaceTime).Insert(*raceTime);
    if (bestLap) added.lapPlace = track.Table(mode, RecordKind::LapTime).Insert(*bestLap);
    added.track = track;
    const bool changed = added.racePlace > 0 || added.lapPlace > 0;
    // With no new place there is nothing to write and saved is true. Otherwise the lock must be
    // held and the write succeed, and the returned tables hold the new entries either way.
    added.saved = !changed || (lock.held() && WriteLinesReplacing(file, RecordsFileLines(book)));
    return added;
}

}  // namespace zb
