/*
 * Serialises an XmModule into XM file bytes in one pass: the header with the order table padded to
 * 256 entries, then each pattern packed, then each instrument header followed by its single sample
 * header and delta-coded data. Bytes gathers little-endian integers and fixed-width text in one
 * std::string. Check turns values the format cannot hold into std::invalid_argument, the
 * module-wide ones before any bytes are written and the per-pattern and per-instrument ones while
 * writing.
 */
#include "XmModule.h"

#include <algorithm>
#include <stdexcept>

namespace zb::audio {
namespace {

class Bytes {
public:
    // Only the low 8 bits are kept, so a negative value comes out as its two's complement byte.
    void u8(int v) { out_.push_back(static_cast<char>(v & 0xFF)); }
    void u16(int v) {
        u8(v);
        u8(v >> 8);
    }
    void u32(uint32_t v) {
        u16(static_cast<int>(v & 0xFFFF));
        u16(static_cast<int>(v >> 16));
    }
    // Fixed-width text, padded with zeros (or cut).
    void text(const std::string& s, size_t width, char pad = '\0') {
        for (size_t i = 0; i < width; ++i) out_.push_back(i < s.size() ? s[i] : pad);
    }
    void zeros(size_t n) { out_.append(n, '\0'); }
    size_t size() const { return out_.size(); }
    std::string& str() { return out_; }

private:
    std::string out_;
};

constexpr uint32_t kInstrumentHeaderSize = 263;
constexpr uint32_t kSampleHeaderSize = 40;

void Check(bool ok, const char* what) {
    if (!ok) throw std::invalid_argument(what);
}

std::string PackPattern(const XmPattern& p) {
    Bytes b;
    for (const XmCell& c : p.cells) {
        // 0x80 marks a packed cell; bits 1, 2, 4, 8 and 16 tell which of note, instrument, volume,
        // effect and param follow, and zero fields are left out, e.g. note 49 with instrument 2
        // gives 0x83, 49, 2, and an empty cell takes one byte.
        int flags = 0x80;
        if (c.note) flags |= 1;
        if (c.instrument) flags |= 2;
        if (c.volume) flags |= 4;
        if (c.effect) flags |= 8;
        if (c.param) flags |= 16;
        b.u8(flags);
        if (c.note) b.u8(c.note);
        if (c.instrument) b.u8(c.instrument);
        if (c.volume) b.u8(c.volume);
        if (c.effect) b.u8(c.effect);
        if (c.param) b.u8(c.param);
    }
    return std::move(b.str());
}

void WriteInstrument(Bytes& b, const XmInstrument& ins) {
    // Remembered so the header can be padded to exactly kInstrumentHeaderSize, counted from its
    // size field.
    const size_t start = b.size();
    b.u32(kInstrumentHeaderSize);
    b.text(ins.name, 22);
    b.u8(0);
    b.u16(1);
    b.u32(kSampleHeaderSize);
    b.zeros(96);  // every note plays sample 0
    Check(ins.volume.points.size() <= 12, "at most 12 envelope points");
    for (size_t i = 0; i < 12; ++i) {
        // Unused envelope slots are written as (0, 0).
        const auto point = i < ins.volume.points.size() ? ins.volume.points[i] : std::pair{0, 0};
        b.u16(point.first);
        b.u16(point.second);
    }
    b.zeros(48);  // no panning envelope
    b.u8(static_cast<int>(ins.volume.points.size()));
    b.u8(0);
    // A sustain of -1 writes point 0, but the sustain bit below is then left clear.
    b.u8(std::max(ins.volume.sustain, 0));
    b.u8(0);
    b.u8(0);
    b.zeros(3);
    // Bit 1 turns the volume envelope on, bit 2 its sustain point.
    int volumeType = ins.volume.points.empty() ? 0 : 1;
    if (volumeType && ins.volume.sustain >= 0) volumeType |= 2;
    b.u8(volumeType);
    b.u8(0);
    b.zeros(4);  // no auto-vibrato
    b.u16(ins.fadeout);
    b.zeros(kInstrumentHeaderSize - (b.size() - start));

    const XmSample& s = ins.sample;
    Check(s.loopStart + s.loopLength <= s.data.size(), "sample loop past its end");
    // Lengths and loop points are in bytes, twice the sample counts for 16-bit data.
    b.u32(static_cast<uint32_t>(s.data.size() * 2));
    b.u32(static_cast<uint32_t>(s.loopStart * 2));
    b.u32(static_cast<uint32_t>(s.loopLength * 2));
    b.u8(s.volume);
    b.u8(static_cast<int8_t>(s.finetune));
    b.u8((s.loopLength ? 1 : 0) | 0x10);  // forward loop, 16-bit data
    // Panning 128 is the centre of 0..255.
    b.u8(128);
    b.u8(static_cast<int8_t>(s.relativeNote));
    b.u8(0);
    b.text(ins.name, 22);
    // Each stored value is the difference from the previous sample, wrapping mod 65536; e.g. 100,
    // 150, 120 store 100, 50, -30.
    int16_t previous = 0;
    for (int16_t v : s.data) {  // delta coded
        b.u16(static_cast<uint16_t>(v - previous));
        previous = v;
    }
}

}  // namespace

std::string WriteXm(const XmModule& m) {
    Check(m.channels >= 1 && m.channels <= 32, "1 to 32 channels");
    Check(!m.order.empty() && m.order.size() <= 256, "1 to 256 order entries");
    Check(m.patterns.size() <= 256 && m.instruments.size() <= 128, "too many patterns or instruments");
    for (uint8_t p : m.order) Check(p < m.patterns.size(), "order names a missing pattern");

    Bytes b;
    b.text("Extended Module: ", 17);
    b.text(m.name, 20);
    b.u8(0x1A);
    b.text("Zorbeline XM writer", 20);
    b.u16(0x0104);
    // The header size counts from this field: eight 16-bit fields after it (16 bytes) plus the
    // 256-byte order table give 4 + 16 + 256 = 276.
    b.u32(276);
    b.u16(static_cast<int>(m.order.size()));
    b.u16(m.restart);
    b.u16(m.channels);
    b.u16(static_cast<int>(m.patterns.size()));
    b.u16(static_cast<int>(m.instruments.size()));
    b.u16(1);  // linear frequency table
    b.u16(m.speed);
    b.u16(m.bpm);
    for (size_t i = 0; i < 256; ++i) b.u8(i < m.order.size() ? m.order[i] : 0);

    for (const XmPattern& p : m.patterns) {
        Check(p.rows >= 1 && p.rows <= 256, "1 to 256 rows a pattern");
        // The pattern must hold exactly rows * channels cells.
        Check(p.cells.size() == static_cast<size_t>(p.rows * m.channels), "pattern cells do not fill its rows");
        const std::string packed = PackPattern(p);
        Check(packed.size() <= 0xFFFF, "pattern too big");
        // Pattern header length 9: this field, the packing type byte, the row count and the packed
        // size.
        b.u32(9);
        b.u8(0);
        b.u16(p.rows);
        b.u16(static_cast<int>(packed.size()));
        b.str() += packed;
    }
    for (const XmInstrument& ins : m.instruments) WriteInstrument(b, ins);
    return std::move(b.str());
}

}  // namespace zb::audio
