#pragma once
// Track files: a list of 128-byte blocks, one record in the first 20 bytes of each
// (Y, X, Kind, Param1, Param2 as little-endian 32-bit integers). No header, no count.
// Reading, writing and the check that a track can be driven and finished live here,
// shared by the game and the track compiler; nothing here creates a sprite.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zb {

struct TTrackItem {
    int32_t Y = 0;
    int32_t X = 0;
    int32_t Kind = 0;
    int32_t Param1 = 0;
    int32_t Param2 = 0;

    bool operator==(const TTrackItem&) const = default;
};

namespace trackkind {
constexpr int PathPoint = 0;
constexpr int FirstRoadPart = 1;
constexpr int LastRoadPart = 14;
constexpr int Obstacle = 20;
constexpr int FirstTurnedPaint = 50;  // 50..52: flowers and patterns at a random turn
constexpr int LastTurnedPaint = 52;
constexpr int FirstUnturnedPaint = 53;  // 53, 54
constexpr int LastUnturnedPaint = 54;
constexpr int StartSlot = 88;
constexpr int StartLinePaint = 99;
constexpr int CheckLine = 101;
constexpr int FinishLine = 105;
constexpr int StartAreaPaint = 160;
}  // namespace trackkind

constexpr std::size_t kTrackBlockSize = 128;
constexpr std::size_t kTrackRecordSize = 20;
// Far more than any track needs (hundreds of records); a bigger file is not a track.
constexpr std::size_t kMaxTrackRecords = 8192;
// Tracks span a few thousand pixels; coordinates beyond this mean a damaged file.
constexpr int32_t kMaxTrackCoordinate = 1'000'000;

// Every whole block of the bytes, in file order; a trailing remainder is ignored.
std::vector<TTrackItem> ParseTrackItems(std::string_view bytes);
// The file image of the records, bytes 20..127 of every block zero.
std::string EncodeTrackItems(const std::vector<TTrackItem>& items);

struct TrackFileRead {
    std::vector<TTrackItem> items;
    std::string error;  // empty when the file was read and looks like a track file
    bool ok() const { return error.empty(); }
};

// Reads and parses a whole file; reports a missing, unreadable or damaged file.
TrackFileRead ReadTrackFile(const std::filesystem::path& file);

enum class TrackUse { Race, Demonstration };

// Why the track could not be driven to the end by the given use, or empty when it can.
// A race needs path points, start slots 1..opponents+1, one finish line, check lines
// numbered exactly 0..N-1 (N >= 3) and marks that let a computer car's lap count; the
// demonstration needs path points and slots 1..4.
std::string FindTrackFault(const std::vector<TTrackItem>& items, TrackUse use, int opponents);

// The message shown when a track cannot be used.
std::string TrackFaultMessage(std::string_view gameFileName, std::string_view reason);

}  // namespace zb
