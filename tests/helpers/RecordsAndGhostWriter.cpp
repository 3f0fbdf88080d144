// zb_trial_writer records FILE TRACK FIRST STEP COUNT NAME
// zb_trial_writer ghost WORKDIR TRACK FIRST STEP COUNT
// Saves COUNT race records (or ghost laps) of FIRST, FIRST - STEP, ... hundredths the way the
// game does, and after each save checks that the file still holds it or something better:
// exit code 3 says another game's save threw it away. The concurrency tests start two of these.
#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>

#include "track/GhostFile.h"
#include "track/RecordsFile.h"

namespace {

constexpr int kLost = 3;

// The time is in the table, or five times as good are.
bool Kept(const zb::RecordTable& table, int time, const std::string& name) {
    const auto& e = table.entries();
    const bool there = std::any_of(e.begin(), e.end(), [&](const auto& r) { return r.hundredths == time && r.name == name; });
    return there || (e.size() == zb::kRecordsKept && e.back().hundredths <= time);
}

int SaveRecord(const std::filesystem::path& file, const std::string& track, int time, const std::string& name) {
    const zb::RecordEntry entry{time, name, "Speeder", "2026-12-13"};
    if (!zb::AddRecords(file, track, zb::RaceMode::Race, entry, entry).saved) return 1;
    const zb::RecordBook book = zb::LoadRecords(file);
    const auto at = book.find(track);
    if (at == book.end()) return kLost;
    for (const auto kind : {zb::RecordKind::RaceTime, zb::RecordKind::LapTime})
        if (!Kept(at->second.Table(zb::RaceMode::Race, kind), time, name)) return kLost;
    return 0;
}

int SaveGhost(const std::filesystem::path& workDir, const std::string& track, int time) {
    const zb::GhostId id{track, 0, 7};
    const zb::GhostLap lap{time, {time / 2}, {zb::GhostFrame{float(time), 1.0f, 90.0f, 0}}};
    if (zb::SaveGhostIfFaster(workDir, id, lap, std::cerr) == zb::GhostSave::Failed) return 1;
    std::ostringstream notes;
    const auto saved = zb::LoadGhost(workDir, id, notes);
    return saved && saved->lapHundredths <= time ? 0 : kLost;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 7) return 2;
    const std::string mode = argv[1];
    const std::filesystem::path where = argv[2];
    const std::string track = argv[3];
    const int first = std::stoi(argv[4]), step = std::stoi(argv[5]), count = std::stoi(argv[6]);
    const std::string name = argc > 7 ? argv[7] : "";
    for (int i = 0; i < count; ++i) {
        const int time = first - i * step;
        if (const int failed = mode == "records" ? SaveRecord(where, track, time, name) : SaveGhost(where, track, time))
            return failed;
    }
    return 0;
}
