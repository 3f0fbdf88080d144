#include "Effects.h"

#include <cmath>

namespace zb::audio {
namespace {

constexpr double kPeakDb = -1.5;  // every effect peaks here, a little under the -1 dBFS limit

// A sine blip with an exponential decay.
Signal Blip(double freq, double seconds, double decay, double harmonic2 = 0) {
    Signal s(static_cast<size_t>(Samples(seconds)));
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double p = 2 * kPi * freq * t;
        s[i] = static_cast<float>((std::sin(p) + harmonic2 * std::sin(2 * p)) * std::exp(-t * decay));
    }
    return s;
}

Signal NoiseBurst(double seconds, double decay, uint32_t seed, double lowPass) {
    Noise noise(seed);
    Signal s(static_cast<size_t>(Samples(seconds)));
    for (size_t i = 0; i < s.size(); ++i) s[i] = noise.Next() * static_cast<float>(std::exp(-(double(i) / kRate) * decay));
    LowPass(s, lowPass);
    return s;
}

Signal Finish(Signal s, double fadeOut) {
    FadeEdges(s, 0.002, fadeOut);
    Normalise(s, kPeakDb);
    return s;
}

// Menu click: a bright tick with a short metallic ring.
Signal Click() {
    Signal s = Blip(2350, 0.07, 90, 0.3);
    MixInto(s, NoiseBurst(0.012, 400, 11, 9000), 0, 0.8f);
    MixInto(s, Blip(3400, 0.03, 160), Samples(0.008), 0.35f);
    return Finish(s, 0.015);
}

// Softer switch for keyboard actions: a low tick and its echo.
Signal Switch() {
    Signal s = Blip(820, 0.06, 80, 0.2);
    MixInto(s, NoiseBurst(0.01, 500, 21, 3000), 0, 0.5f);
    MixInto(s, Blip(1150, 0.04, 120), Samples(0.025), 0.45f);
    return Finish(s, 0.02);
}

// Engine start: the starter motor turns, the engine catches, revs once and settles to idle.
Signal CarStart() {
    const double length = 2.4;
    Signal s(static_cast<size_t>(Samples(length)));
    Noise noise(31);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0;
        if (t < 0.75) {
            // Starter: a whirring buzz pulsing at the compression strokes.
            const double pulse = 0.55 + 0.45 * std::sin(2 * kPi * 11 * t);
            const double buzz = Saw(std::fmod(t * 150, 1.0), 12) * 0.5 + noise.Next() * 0.25;
            v = buzz * pulse * std::min(1.0, t / 0.05) * (t > 0.68 ? (0.75 - t) / 0.07 : 1.0);
        }
        if (t >= 0.7) {
            // Engine: firing frequency rises on the rev, then falls back to idle.
            const double u = t - 0.7;
            const double rev = std::exp(-std::pow((u - 0.35) / 0.22, 2));
            const double freq = 38 + 70 * rev + 6 * std::sin(2 * kPi * 3 * u);
            phase += freq / kRate;
            const double firing = Saw(std::fmod(phase, 1.0), 18) * 0.7 + Square(std::fmod(phase * 0.5, 1.0), 9) * 0.3;
            const double rumble = noise.Next() * 0.18;
            const double level = std::min(1.0, u / 0.04) * (0.55 + 0.45 * rev);
            v += (firing + rumble) * level;
        }
        s[i] = static_cast<float>(v);
    }
    LowPass(s, 2600);
    return Finish(s, 0.35);
}

// Finish fanfare: a rising arpeggio, then a held major chord with vibrato.
Signal Fanfare() {
    Signal s = Silence(2.6);
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    auto brass = [](double freq, double seconds, double vibrato) {
        Signal n(static_cast<size_t>(Samples(seconds)));
        double phase = 0;
        for (size_t i = 0; i < n.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            phase += freq * (1 + vibrato * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t / 0.4)) / kRate;
            const double attack = std::min(1.0, t / 0.03);
            const double release = std::min(1.0, (seconds - t) / 0.25);
            n[i] = static_cast<float>(Saw(std::fmod(phase, 1.0), 14) * attack * release);
        }
        LowPass(n, 3200);
        return n;
    };
    for (int k = 0; k < 4; ++k) MixInto(s, brass(notes[k], 0.2, 0), Samples(0.14 * k), 0.6f);
    for (double f : {523.25, 659.25, 783.99, 1046.5}) MixInto(s, brass(f, 1.95, 0.006), Samples(0.6), 0.35f);
    return Finish(s, 0.3);
}

// Start-light beeps: the same tone shape, lower and short for red and yellow, higher and longer for green.
Signal Beep(double freq, double seconds) {
    Signal s(static_cast<size_t>(Samples(seconds)));
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double p = 2 * kPi * freq * t;
        s[i] = static_cast<float>(std::sin(p) + 0.25 * std::sin(3 * p) + 0.1 * std::sin(5 * p));
    }
    FadeEdges(s, 0.008, 0.06);
    return Finish(s, 0.06);
}

Signal LowBeep() { return Beep(660, 0.32); }
Signal HighBeep() { return Beep(1320, 0.6); }

constexpr EffectRecipe kRecipes[] = {
    {"Lighter 03.wav", Click},   {"Switch 04.wav", Switch}, {"Car Start 01.wav", CarStart},
    {"finish.wav", Fanfare},     {"svet1.wav", LowBeep},    {"svet2.wav", HighBeep},
};

}  // namespace

std::span<const EffectRecipe> EffectRecipes() { return kRecipes; }

}  // namespace zb::audio
