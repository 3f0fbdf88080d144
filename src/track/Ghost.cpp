/*
 * Serialises a ghost lap to bytes and reads it back with every check that a damaged or foreign
 * file needs. Writer appends little-endian integers and floats to a string. Reader takes them off
 * in the same order; once a read overruns, it returns zeros and reports failure through ok(), so
 * DecodeGhost can read a whole header and test just once. EncodeGhost clips the key, splits and
 * frames to their limits and ends with a Fingerprint of everything before it. DecodeGhost checks
 * that fingerprint first, then the version, sizes, identity and each value.
 */
#include "track/Ghost.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace zb {

namespace {

constexpr std::string_view kMagic = "ZBGHOST";
// Each frame is three 4-byte floats plus one picture byte, 13 bytes in all. DecodeGhost's size
// check relies on this.
constexpr size_t kFrameBytes = 13;
// The longest lap the frame cap can hold, in hundredths of a second. With the cap at ten minutes
// of frames, this is 60000.
constexpr int kMaxLapHundredths = static_cast<int>(kMaxGhostFrames / kFramesPerSecond * 100);

class Writer {
public:
    void Bytes(std::string_view bytes) { out_.append(bytes); }
    void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void U16(uint16_t v) { Unsigned(v, 2); }
    void U32(uint32_t v) { Unsigned(v, 4); }
    void U64(uint64_t v) { Unsigned(v, 8); }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F32(float v) { U32(std::bit_cast<uint32_t>(v)); }
    std::string& text() { return out_; }

private:
    void Unsigned(uint64_t v, int bytes) {
        // Least significant byte first: 0x0102 written as two bytes is 0x02, then 0x01.
        for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<char>(v >> (8 * i) & 0xff));
    }
    std::string out_;
};

// Reads fields in order; once a read runs past the end every later read gives zero and ok() is false.
class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}
    std::string_view Bytes(size_t n) {
        // The check is written as n > size - at rather than at + n > size, so a huge n cannot
        // overflow. at_ never exceeds the size, so the subtraction cannot wrap.
        if (!ok_ || n > in_.size() - at_) {
            ok_ = false;
            return {};
        }
        at_ += n;
        return in_.substr(at_ - n, n);
    }
    uint8_t U8() { return static_cast<uint8_t>(Unsigned(1)); }
    uint16_t U16() { return static_cast<uint16_t>(Unsigned(2)); }
    uint32_t U32() { return static_cast<uint32_t>(Unsigned(4)); }
    uint64_t U64() { return Unsigned(8); }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    float F32() { return std::bit_cast<float>(U32()); }
    bool ok() const { return ok_; }
    size_t left() const { return in_.size() - at_; }

private:
    uint64_t Unsigned(size_t bytes) {
        const std::string_view b = Bytes(bytes);
        uint64_t v = 0;
        // Assembles the value little-endian. A failed read gives an empty view and therefore a
        // value of 0.
        for (size_t i = 0; i < b.size(); ++i) v |= uint64_t{static_cast<uint8_t>(b[i])} << (8 * i);
        return v;
    }
    std::string_view in_;
    size_t at_ = 0;
    bool ok_ = true;
};

GhostRead Refused(std::string error) { return GhostRead{std::nullopt, std::move(error)}; }

bool FrameUsable(const GhostFrame& f) {
    // A NaN or infinite coordinate in any frame makes DecodeGhost refuse the whole file.
    return std::isfinite(f.x) && std::isfinite(f.y) && std::isfinite(f.heading);
}

}  // namespace

uint64_t Fingerprint(std::string_view bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (char c : bytes) {
        // FNV-1a order: the byte is xored in before the multiply.
        hash ^= static_cast<uint8_t>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string EncodeGhost(const GhostId& id, const GhostLap& lap) {
    Writer w;
    w.Bytes(kMagic);
    w.U8(kGhostVersion);
    // Keys longer than 255 bytes are cut so that their length fits the one-byte count written
    // next.
    const std::string_view key = std::string_view(id.trackKey).substr(0, kMaxGhostKeyLength);
    w.U8(static_cast<uint8_t>(key.size()));
    w.Bytes(key);
    // The car index is stored in one byte, so only values 0 to 255 survive the round trip.
    w.U8(static_cast<uint8_t>(id.car));
    w.U64(id.trackPrint);
    w.I32(lap.lapHundredths);
    const size_t splits = std::min(lap.splits.size(), kMaxGhostCheckLines);
    w.U16(static_cast<uint16_t>(splits));
    for (size_t i = 0; i < splits; ++i) w.I32(lap.splits[i]);
    const size_t frames = std::min(lap.frames.size(), kMaxGhostFrames);
    w.U32(static_cast<uint32_t>(frames));
    for (size_t i = 0; i < frames; ++i) {
        const GhostFrame& f = lap.frames[i];
        w.F32(f.x);
        w.F32(f.y);
        w.F32(f.heading);
        w.U8(f.picture);
    }
    // The fingerprint covers the magic, the version and every field, and is appended after them.
    w.U64(Fingerprint(w.text()));
    return std::move(w.text());
}

GhostRead DecodeGhost(std::string_view bytes, const GhostId& expected) {
    // The size cap comes first, so an oversized input is never hashed.
    if (bytes.size() > kMaxGhostFileBytes) return Refused("larger than any ghost");
    if (bytes.substr(0, kMagic.size()) != kMagic) return Refused("not a ghost file");
    // The magic, a version byte and the 8-byte fingerprint are the least any file holds. Anything
    // shorter cannot even be split into a body and a tail.
    if (bytes.size() < kMagic.size() + 1 + 8) return Refused("damaged (cut short)");
    const std::string_view body = bytes.substr(0, bytes.size() - 8);
    Reader tail(bytes.substr(body.size()));
    // This is checked before any parsing, so a file altered anywhere is refused before its fields
    // are used.
    if (tail.U64() != Fingerprint(body)) return Refused("damaged (its check sum does not match)");

    Reader r(body);
    r.Bytes(kMagic.size());
    if (const uint8_t version = r.U8(); version != kGhostVersion)
        return Refused("made by another version of the game (ghost version " + std::to_string(version) + ")");
    GhostId id;
    id.trackKey = std::string(r.Bytes(r.U8()));
    id.car = r.U8();
    id.trackPrint = r.U64();
    GhostLap lap;
    lap.lapHundredths = r.I32();
    lap.splits.resize(r.U16());
    for (int& split : lap.splits) split = r.I32();
    const uint32_t frames = r.U32();
    // One test covers all the header reads: a read past the end, zero or too many frames, or
    // leftover bytes that are not exactly 13 per frame. Example: 100 frames need exactly 1300
    // bytes left.
    if (!r.ok() || frames == 0 || frames > kMaxGhostFrames || r.left() != size_t{frames} * kFrameBytes)
        return Refused("damaged (its sizes do not add up)");
    // Identity is checked only after the sizes, so a damaged file reports damage even when its key
    // also differs.
    if (id.trackKey != expected.trackKey || id.car != expected.car) return Refused("belongs to another track or car");
    if (id.trackPrint != expected.trackPrint) return Refused("recorded on an earlier version of the track");
    lap.frames.resize(frames);
    for (GhostFrame& f : lap.frames) {
        f.x = r.F32();
        f.y = r.F32();
        f.heading = r.F32();
        f.picture = r.U8();
        if (!FrameUsable(f)) return Refused("damaged (a position is not a number)");
    }
    // The lap time must be positive and no longer than the frame cap allows. Each split may only
    // be kNoSplit or a clock no later than the lap's end.
    if (lap.lapHundredths <= 0 || lap.lapHundredths > kMaxLapHundredths || lap.splits.size() > kMaxGhostCheckLines)
        return Refused("damaged (its lap time is impossible)");
    for (int split : lap.splits)
        if (split < kNoSplit || split > lap.lapHundredths) return Refused("damaged (a check line time is impossible)");
    return GhostRead{std::move(lap), {}};
}

}  // namespace zb
