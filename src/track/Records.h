#pragma once
// Record tables per track: the five best race times and the five best lap times, with the
// driver's name, the car and the date, kept apart for races and time trials. Tracks are known
// by their file name, so tracks the player adds get tables like the catalogue's.
#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "track/RaceMode.h"

namespace zb {

enum class RecordKind { RaceTime, LapTime };

struct RecordEntry {
    int hundredths = 0;  // the time
    std::string name;    // may be empty
    std::string car;
    std::string date;    // "2026-12-13"

    bool operator==(const RecordEntry&) const = default;
};

constexpr size_t kRecordsKept = 5;
// Names and car names longer than this are cut when stored.
constexpr size_t kRecordTextLength = 40;
// Times up to 999:59:99; the race clock's "no time yet" of 1000 minutes is no record.
constexpr int kMaxRecordHundredths = (999 * 60 + 59) * 100 + 99;

// Best first, at most kRecordsKept entries.
class RecordTable {
public:
    // Places the entry among the others and returns its place (1 is the best), or 0 when it is
    // not good enough to be kept. A time equal to one already there goes behind it.
    int Insert(RecordEntry entry);
    const std::vector<RecordEntry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    bool operator==(const RecordTable&) const = default;

private:
    std::vector<RecordEntry> entries_;
};

struct TrackRecords {
    std::array<RecordTable, 4> tables;

    RecordTable& Table(RaceMode mode, RecordKind kind) { return tables[Slot(mode, kind)]; }
    const RecordTable& Table(RaceMode mode, RecordKind kind) const { return tables[Slot(mode, kind)]; }
    static size_t Slot(RaceMode mode, RecordKind kind) {
        return (mode == RaceMode::TimeTrial ? 2 : 0) + (kind == RecordKind::LapTime ? 1 : 0);
    }
};

// Every track's tables by record key.
using RecordBook = std::map<std::string, TrackRecords, std::less<>>;

// The key of a track's records: its file name without the folder ("data4.prd").
std::string RecordKey(std::string_view trackFileName);

// A time as the files beside the settings write it, "m:ss:hh" as on the race clock, and back;
// nothing for a text that is no such time.
std::string RecordTimeText(int hundredths);
std::optional<int> ParseRecordTime(std::string_view text);

// The lines of the records file, and the book read back from them. Reading drops every line
// it cannot use (a bad time, a missing field, a line outside a track's section) and keeps the
// rest; a table with more than kRecordsKept lines keeps the best.
std::vector<std::string> RecordsFileLines(const RecordBook& book);
RecordBook ParseRecords(const std::vector<std::string>& lines);

}  // namespace zb
