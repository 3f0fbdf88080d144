#pragma once
// A FastTracker 2 extended module (XM) in memory, and its writer. Only what our music uses:
// one 16-bit sample per instrument, volume envelopes, linear frequencies.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zb::audio {

struct XmSample {
    std::vector<int16_t> data;
    size_t loopStart = 0;   // in samples
    size_t loopLength = 0;  // 0: no loop
    int volume = 64;        // 0..64
    int finetune = 0;       // -128..127, 1/128 semitone
    int relativeNote = 0;   // semitones added to every note
};

struct XmEnvelope {
    std::vector<std::pair<int, int>> points;  // (tick, volume 0..64); empty: no envelope
    int sustain = -1;                         // point held until key off, or -1
};

struct XmInstrument {
    std::string name;
    XmSample sample;
    XmEnvelope volume;
    int fadeout = 0;  // volume fade after key off, per tick (0..4095)
};

struct XmCell {
    uint8_t note = 0;  // 1..96 (C-0 = 1), 97 key off, 0 none
    uint8_t instrument = 0;
    uint8_t volume = 0;  // volume column: 0x10 + volume, or 0
    uint8_t effect = 0;
    uint8_t param = 0;
};

constexpr uint8_t kKeyOff = 97;

struct XmPattern {
    int rows = 64;
    std::vector<XmCell> cells;  // rows * channels, row by row
};

struct XmModule {
    std::string name;
    int channels = 4;
    int speed = 6;  // ticks per row
    int bpm = 125;
    int restart = 0;
    std::vector<uint8_t> order;
    std::vector<XmPattern> patterns;
    std::vector<XmInstrument> instruments;
};

// The module as XM file bytes. Throws std::invalid_argument on values the format cannot hold.
std::string WriteXm(const XmModule& module);

}  // namespace zb::audio
