/*
 * Implements the synthesis helpers on float signals at kRate: sample counts, silence, additive
 * band-limited oscillators, mixing, a one-pole filter, edge fades, peak normalisation and
 * conversion to 16-bit.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace zb::audio {

// Rounds to the nearest sample, e.g. 0.008 s gives 352.8, so 353.
int Samples(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

Signal Silence(double seconds) { return Signal(static_cast<size_t>(Samples(seconds)), 0.0f); }

double Saw(double phase, int harmonics) {
    double v = 0;
    for (int n = 1; n <= harmonics; ++n) v += std::sin(2 * kPi * n * phase) / n;
    // 2 / pi scales the sum of sin(n x) / n to a sawtooth of amplitude about 1; ringing near the
    // jump takes the peaks a little above 1.
    return v * (2 / kPi);
}

double Square(double phase, int harmonics) {
    double v = 0;
    for (int n = 1; n <= harmonics; n += 2) v += std::sin(2 * kPi * n * phase) / n;
    return v * (4 / kPi);
}

void MixInto(Signal& target, const Signal& source, int at, float gain) {
    const size_t end = static_cast<size_t>(at) + source.size();
    // Grows with zeros, so a source mixed in late lengthens the sound.
    if (target.size() < end) target.resize(end, 0.0f);
    for (size_t i = 0; i < source.size(); ++i) target[static_cast<size_t>(at) + i] += source[i] * gain;
}

void LowPass(Signal& s, double cutoff) {
    // a = 1 - exp(-2 pi fc / fs); at 2600 Hz this is about 0.31. y starts at 0, so the output
    // rises from silence.
    const double a = 1 - std::exp(-2 * kPi * cutoff / kRate);
    double y = 0;
    for (float& x : s) {
        y += a * (x - y);
        x = static_cast<float>(y);
    }
}

void FadeEdges(Signal& s, double fadeInSeconds, double fadeOutSeconds) {
    const size_t in = std::min(s.size(), static_cast<size_t>(Samples(fadeInSeconds)));
    const size_t out = std::min(s.size(), static_cast<size_t>(Samples(fadeOutSeconds)));
    for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
    // Counts back from the last sample, so the final sample becomes 0.
    for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void Normalise(Signal& s, double peakDb) {
    float peak = 0;
    for (float x : s) peak = std::max(peak, std::fabs(x));
    // An empty or silent signal is left alone, since dividing by a zero peak would fail.
    if (peak <= 0) return;
    // At -1.5 dB the peak lands at 10^(-1.5 / 20), about 0.84.
    const float gain = static_cast<float>(std::pow(10.0, peakDb / 20)) / peak;
    for (float& x : s) x *= gain;
}

std::vector<int16_t> ToPcm16(const Signal& s) {
    std::vector<int16_t> pcm(s.size());
    for (size_t i = 0; i < s.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(s[i], -1.0f, 1.0f) * 32767.0f));
    return pcm;
}

}  // namespace zb::audio
