#pragma once
// Small building blocks for our synthesized sounds: oscillators, a repeatable noise source,
// envelopes and level handling. Signals are float samples in -1..1.
#include <cstdint>
#include <vector>

namespace zb::audio {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Signal = std::vector<float>;

// The same seed gives the same noise on every machine.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_;
};

Signal Silence(double seconds);
int Samples(double seconds);

// Band-limited sawtooth (harmonics up to `harmonics`) and square (odd harmonics) at phase 0..1.
double Saw(double phase, int harmonics);
double Square(double phase, int harmonics);

// Adds `source` into `target` from sample `at`, scaled by `gain`; grows `target` if needed.
void MixInto(Signal& target, const Signal& source, int at, float gain = 1.0f);

// One-pole low-pass (cutoff in Hz), in place.
void LowPass(Signal& s, double cutoff);

// Linear fades at both ends so the sound starts and stops without a click.
void FadeEdges(Signal& s, double fadeInSeconds, double fadeOutSeconds);

// Scales the signal so its peak lies at `peakDb` dBFS.
void Normalise(Signal& s, double peakDb);

std::vector<int16_t> ToPcm16(const Signal& s);

}  // namespace zb::audio
