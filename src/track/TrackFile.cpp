/*
 * Converts track files between bytes and records and judges whether the records make a usable
 * track. ReadTrackFile checks the file's type and size before reading. It then parses every whole
 * 128-byte block with ParseTrackItems and rejects the lot if any record's coordinate lies beyond
 * kMaxTrackCoordinate. EncodeTrackItems is the inverse of parsing. FindTrackFault first filters
 * the records through CollectUsable, keeping only what fits the world's tables, then checks slots,
 * finish line, check lines and marks in that order and returns the first fault found.
 */
#include "track/TrackFile.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <system_error>

#include "track/RaceWorld.h"

namespace zb {
namespace {

// Builds a little-endian value from the most significant byte down: bytes 01 02 00 00 give 0x0201
// = 513. The caller must make sure offset + 4 lies within bytes.
int32_t ReadInt32(std::string_view bytes, std::size_t offset) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return static_cast<int32_t>(value);
}

// Stores the low byte first, the inverse of ReadInt32; out must already be at least offset + 4
// bytes long.
void WriteInt32(std::string& out, std::size_t offset, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

bool CoordinatesSane(const TTrackItem& item) {
    return item.X >= -kMaxTrackCoordinate && item.X <= kMaxTrackCoordinate &&
           item.Y >= -kMaxTrackCoordinate && item.Y <= kMaxTrackCoordinate;
}

// The records the reader keeps: what fits the world's tables.
struct UsableRecords {
    // Pointers into the vector given to CollectUsable; they stay valid only while that vector is
    // unchanged.
    std::vector<const TTrackItem*> path;
    std::set<int> slots;
    std::vector<int> lineIndices;
    int finishLines = 0;
};

// A path point is kept only with a mark in 0..kMaxMark and only while fewer than kMaxPathPoints
// are kept, so points past the limit are dropped. Slot numbers outside 1..kMaxStartSlots are
// ignored and repeats collapse in the set. Check-line indices are all kept, repeats included, for
// CheckLineFault to judge.
UsableRecords CollectUsable(const std::vector<TTrackItem>& items) {
    UsableRecords usable;
    for (const TTrackItem& item : items) {
        switch (item.Kind) {
        case trackkind::PathPoint:
            if (item.Param1 >= 0 && item.Param1 <= kMaxMark &&
                static_cast<int>(usable.path.size()) < kMaxPathPoints)
                usable.path.push_back(&item);
            break;
        case trackkind::StartSlot:
            if (item.Param2 >= 1 && item.Param2 <= kMaxStartSlots) usable.slots.insert(item.Param2);
            break;
        case trackkind::CheckLine: usable.lineIndices.push_back(item.Param2); break;
        case trackkind::FinishLine: ++usable.finishLines; break;
        default: break;
        }
    }
    return usable;
}

// Lists each slot from 1 to needed that no record provides: slots {1, 3} with needed 4 give "no
// start position 2, 4". The result is empty when no slot is missing.
std::string MissingSlots(const std::set<int>& slots, int needed) {
    std::string missing;
    for (int slot = 1; slot <= needed; ++slot) {
        if (slots.contains(slot)) continue;
        missing += missing.empty() ? "" : ", ";
        missing += std::to_string(slot);
    }
    return missing.empty() ? "" : "no start position " + missing;
}

// Takes the indices by value so it can sort them. After sorting, index i must equal i: [0, 2, 1,
// 1] sorts to [0, 1, 1, 2] and fails at position 2, which catches both gaps and repeats.
std::string CheckLineFault(std::vector<int> indices) {
    if (indices.size() < 3) return "fewer than three check lines";
    std::sort(indices.begin(), indices.end());
    for (std::size_t i = 0; i < indices.size(); ++i)
        if (indices[i] != static_cast<int>(i))
            return "check lines are not numbered 0 to " + std::to_string(indices.size() - 1) + " once each";
    return {};
}

// A computer car's lap counts only when every mark from 2 to M-1 was passed, and with
// fewer than three marks the lap would count in every frame on the finish line.
std::string MarkFault(const std::vector<const TTrackItem*>& path) {
    // Counts every point with a positive mark, repeats included, while the set holds the distinct
    // marks. Marks 1, 2, 3, 4 give four marked points and need 2 and 3. Marks 1, 2, 2, 5 also give
    // four but lack mark 3.
    std::set<int> marks;
    int marked = 0;
    for (const TTrackItem* point : path) {
        if (point->Param1 <= 0) continue;
        ++marked;
        marks.insert(point->Param1);
    }
    if (marked < 3) return "fewer than three marked path points";
    for (int mark = 2; mark <= marked - 1; ++mark)
        if (!marks.contains(mark)) return "no path point carries mark " + std::to_string(mark);
    return {};
}

}  // namespace

std::vector<TTrackItem> ParseTrackItems(std::string_view bytes) {
    std::vector<TTrackItem> items;
    items.reserve(bytes.size() / kTrackBlockSize);
    // Only whole blocks are read, so a 300-byte file gives two records and its last 44 bytes are
    // ignored.
    for (std::size_t at = 0; at + kTrackBlockSize <= bytes.size(); at += kTrackBlockSize) {
        items.push_back({ReadInt32(bytes, at), ReadInt32(bytes, at + 4), ReadInt32(bytes, at + 8),
                         ReadInt32(bytes, at + 12), ReadInt32(bytes, at + 16)});
    }
    return items;
}

std::string EncodeTrackItems(const std::vector<TTrackItem>& items) {
    // The string starts zero-filled and only the first 20 bytes of each block are written, which
    // leaves the rest as zero padding.
    std::string out(items.size() * kTrackBlockSize, '\0');
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::size_t at = i * kTrackBlockSize;
        WriteInt32(out, at, items[i].Y);
        WriteInt32(out, at + 4, items[i].X);
        WriteInt32(out, at + 8, items[i].Kind);
        WriteInt32(out, at + 12, items[i].Param1);
        WriteInt32(out, at + 16, items[i].Param2);
    }
    return out;
}

TrackFileRead ReadTrackFile(const std::filesystem::path& file) {
    TrackFileRead read;
    std::error_code error;
    // A folder, a device or a path whose status cannot be read all count as missing.
    if (!std::filesystem::is_regular_file(file, error)) {
        read.error = "the file is missing";
        return read;
    }
    const auto size = std::filesystem::file_size(file, error);
    if (error) {
        read.error = "the file cannot be read";
        return read;
    }
    // Checked before anything is allocated. A file accepted here holds at most kMaxTrackRecords
    // whole blocks, plus up to 127 trailing bytes.
    if (size / kTrackBlockSize > kMaxTrackRecords) {
        read.error = "the file is damaged (far too large for a track)";
        return read;
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // A short read also fails the stream, so a file that shrank after its size was taken is
    // reported as unreadable.
    if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        read.error = "the file cannot be read";
        return read;
    }
    read.items = ParseTrackItems(bytes);
    // One record out of range discards all of them, so a damaged file yields no items.
    if (!std::all_of(read.items.begin(), read.items.end(), CoordinatesSane)) {
        read.items.clear();
        read.error = "the file is damaged (positions far outside any track)";
    }
    return read;
}

std::string FindTrackFault(const std::vector<TTrackItem>& items, TrackUse use, int opponents) {
    const UsableRecords usable = CollectUsable(items);
    if (usable.path.empty()) return "the track has no path points";
    // A race needs a slot for the player and one for each opponent, so 3 opponents need slots 1 to
    // 4; a demonstration always needs four.
    const int slotsNeeded = use == TrackUse::Race ? opponents + 1 : 4;
    if (slotsNeeded > kMaxStartSlots) return "more cars than start positions";
    if (std::string fault = MissingSlots(usable.slots, slotsNeeded); !fault.empty()) return fault;
    // A demonstration stops here: it needs no finish line, check lines or marks.
    if (use == TrackUse::Demonstration) return {};
    if (usable.finishLines != 1)
        return usable.finishLines == 0 ? "the track has no finish line" : "the track has more than one finish line";
    if (std::string fault = CheckLineFault(usable.lineIndices); !fault.empty()) return fault;
    // Marks are judged only on the path points that CollectUsable kept.
    return MarkFault(usable.path);
}

std::string TrackFaultMessage(std::string_view gameFileName, std::string_view reason) {
    return "Track file \"" + std::string(gameFileName) + "\" cannot be used: " + std::string(reason) + ".";
}

}  // namespace zb
