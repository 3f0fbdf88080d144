#pragma once
// The ghost: the player's car on every frame of its best lap, shown again in later time trials
// of the same track and car, with the lap clock at each check line for the gap to it. Frame 0
// is the frame of the finish-line crossing that began the lap.
//
// Its file: "ZBGHOST" and a version byte, then little-endian fields: version 1 holds the
// track key, car, track fingerprint, lap time, the check line times and the frames (x, y and
// heading as 32-bit floats, the picture tile as a byte), and ends in a fingerprint of all the
// bytes before it, so a damaged file is told from a good one.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FrameRate.h"

namespace zb {

// The car on one frame: its centre relative to the world's first path point (path points
// move with the world, so this stays fixed to the track), its heading and its picture tile.
struct GhostFrame {
    float x = 0, y = 0;
    float heading = 0;
    uint8_t picture = 0;

    bool operator==(const GhostFrame&) const = default;
};

// A lap longer than ten minutes is not kept: the file stays under a megabyte.
constexpr size_t kMaxGhostFrames = size_t{10} * 60 * kFramesPerSecond;
constexpr size_t kMaxGhostCheckLines = 256;
constexpr int kNoSplit = -1;

struct GhostLap {
    int lapHundredths = 0;
    // By check line index: the lap clock when the lap first touched that line, or kNoSplit.
    std::vector<int> splits;
    std::vector<GhostFrame> frames;

    bool operator==(const GhostLap&) const = default;
};

// What a ghost belongs to. A ghost of another track or car, or of an earlier version of the
// track's file, is refused.
struct GhostId {
    std::string trackKey;    // the track's record key (its file name)
    int car = 0;             // catalogue index
    uint64_t trackPrint = 0; // Fingerprint of the track file's bytes

    bool operator==(const GhostId&) const = default;
};

// FNV-1a, 64 bits.
uint64_t Fingerprint(std::string_view bytes);

constexpr uint8_t kGhostVersion = 1;
constexpr size_t kMaxGhostKeyLength = 255;
// The largest file version 1 can make.
constexpr size_t kMaxGhostFileBytes = 64 + kMaxGhostKeyLength + 4 * kMaxGhostCheckLines + 13 * kMaxGhostFrames;

std::string EncodeGhost(const GhostId& id, const GhostLap& lap);

// The lap of a ghost file, or why it cannot be used (damaged, foreign, of another version).
struct GhostRead {
    std::optional<GhostLap> lap;
    std::string error;
};
GhostRead DecodeGhost(std::string_view bytes, const GhostId& expected);

}  // namespace zb
