#include "Instruments.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "Synth.h"

namespace zb::audio {
namespace {

constexpr int kCycle = 128;  // samples per cycle of a tuned wave at note C-4
constexpr double kC4 = 261.6256;
constexpr double kXmBaseRate = 8363;  // an XM sample at C-4 plays at this rate

// Sets relative note and finetune so that the sample's C-4 plays at `rateAtC4` samples per second.
void Tune(XmSample& s, double rateAtC4) {
    const double semitones = 12 * std::log2(rateAtC4 / kXmBaseRate);
    s.relativeNote = static_cast<int>(std::lround(semitones));
    s.finetune = std::clamp(static_cast<int>(std::lround((semitones - s.relativeNote) * 128)), -128, 127);
}

std::vector<int16_t> Pcm(const std::vector<double>& wave, double level) {
    double peak = 0;
    for (double v : wave) peak = std::max(peak, std::fabs(v));
    std::vector<int16_t> out(wave.size());
    for (size_t i = 0; i < wave.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(wave[i] / peak * level * 32767));
    return out;
}

// A looped wave of `cycles` cycles, `kCycle` samples each; f gets the phase 0..cycles and the
// position 0..1 in the loop.
XmSample LoopedWave(int cycles, const std::function<double(double, double)>& f) {
    std::vector<double> wave(static_cast<size_t>(kCycle * cycles));
    for (size_t i = 0; i < wave.size(); ++i) {
        const double pos = static_cast<double>(i) / static_cast<double>(wave.size());
        wave[i] = f(pos * cycles, pos);
    }
    XmSample s;
    s.data = Pcm(wave, 0.9);
    s.loopStart = 0;
    s.loopLength = s.data.size();
    Tune(s, kC4 * kCycle);
    return s;
}

// A one-shot drum sound at 44.1 kHz that plays at its own pitch on C-4.
XmSample OneShot(double seconds, const std::function<double(double, Noise&)>& f, uint32_t seed) {
    Noise noise(seed);
    std::vector<double> wave(static_cast<size_t>(Samples(seconds)));
    for (size_t i = 0; i < wave.size(); ++i) wave[i] = f(static_cast<double>(i) / kRate, noise);
    // End at silence so the note stops cleanly.
    const size_t tail = std::min<size_t>(wave.size(), 200);
    for (size_t i = 0; i < tail; ++i) wave[wave.size() - 1 - i] *= static_cast<double>(i) / tail;
    XmSample s;
    s.data = Pcm(wave, 0.95);
    Tune(s, kRate);
    return s;
}

double Frac(double x) { return x - std::floor(x); }

XmInstrument Pad() {
    // Two saws, the second drifting in phase once round the loop: a slow chorus.
    XmInstrument i{"pad", LoopedWave(16, [](double ph, double pos) {
                       return Saw(Frac(ph), 10) + Saw(Frac(ph + 0.35 * std::sin(2 * kPi * pos)), 10) * 0.8 +
                              std::sin(2 * kPi * ph) * 0.6;
                   }),
                   {{{0, 0}, {24, 52}, {48, 44}, {400, 40}}, 2}, 300};
    return i;
}

XmInstrument Bell() {
    return {"bell", LoopedWave(1, [](double ph, double) {
                return std::sin(2 * kPi * ph) + 0.35 * std::sin(4 * kPi * ph) + 0.18 * std::sin(6 * kPi * ph);
            }),
            {{{0, 64}, {6, 40}, {24, 18}, {64, 6}, {120, 0}}, -1}, 800};
}

XmInstrument Lead() {
    return {"lead", LoopedWave(1, [](double ph, double) {
                double v = 0;
                for (int n = 1; n <= 13; n += 2) v += std::sin(2 * kPi * n * ph) / std::pow(n, 1.4);
                return v + 0.3 * std::sin(4 * kPi * ph);
            }),
            {{{0, 0}, {2, 60}, {10, 46}, {200, 40}}, 2}, 900};
}

XmInstrument Brass() {
    return {"brass", LoopedWave(1, [](double ph, double) { return Saw(Frac(ph), 12); }),
            {{{0, 0}, {4, 62}, {14, 48}, {300, 44}}, 2}, 700};
}

XmInstrument Bass() {
    return {"bass", LoopedWave(1, [](double ph, double) { return Saw(Frac(ph), 8) * 0.7 + std::sin(2 * kPi * ph); }),
            {{{0, 64}, {10, 44}, {40, 36}, {300, 34}}, 3}, 1400};
}

XmInstrument Kick() {
    return {"kick", OneShot(0.32, [](double t, Noise&) {
                const double phase = 45 * t + (150 - 45) / 30.0 * (1 - std::exp(-30 * t));
                return std::sin(2 * kPi * phase) * std::exp(-t * 11);
            }, 1),
            {}, 0};
}

XmInstrument Snare() {
    return {"snare", OneShot(0.22, [](double t, Noise& n) {
                return (n.Next() * 0.8 + std::sin(2 * kPi * 185 * t) * 0.6) * std::exp(-t * 18);
            }, 2),
            {}, 0};
}

// Hi-hats: noise with a crude high-pass (the difference of successive values).
XmInstrument Hat(const char* name, double seconds, double decay) {
    XmInstrument i{name, {}, {}, 0};
    double previous = 0;
    i.sample = OneShot(seconds, [&previous, decay](double t, Noise& n) {
        const double v = n.Next();
        const double hp = v - previous;
        previous = v;
        return hp * std::exp(-t * decay);
    }, 3);
    return i;
}

}  // namespace

std::optional<XmInstrument> MakeInstrument(std::string_view name) {
    struct Recipe {
        std::string_view name;
        XmInstrument (*make)();
    };
    static constexpr Recipe kRecipes[] = {
        {"pad", Pad},     {"bell", Bell},   {"lead", Lead},
        {"brass", Brass}, {"bass", Bass},   {"kick", Kick},
        {"snare", Snare}, {"hat", [] { return Hat("hat", 0.06, 70); }},
        {"openhat", [] { return Hat("openhat", 0.25, 14); }},
    };
    for (const Recipe& r : kRecipes)
        if (r.name == name) return r.make();
    return std::nullopt;
}

}  // namespace zb::audio
