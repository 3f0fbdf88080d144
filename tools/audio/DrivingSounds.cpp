#include "DrivingSounds.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace zb::audio {
namespace {

constexpr double kPeakDb = -1.5;

// A loop that plays seamlessly: its last stretch fades into its beginning.
Signal Seamless(Signal s, double crossfadeSeconds) {
    const size_t fade = static_cast<size_t>(Samples(crossfadeSeconds));
    const size_t keep = s.size() - fade;
    for (size_t i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fade);
        s[i] = s[i] * w + s[keep + i] * (1 - w);
    }
    s.resize(keep);
    return s;
}

// Engine: half a second holding exactly thirty firing cycles, so the loop repeats without a
// seam at any playback speed. Each cycle is a sawtooth pulse with its own slight strength
// (a real engine never fires evenly), over a square at half the rate for the body.
Signal Engine() {
    constexpr int kCycles = 30;
    const size_t length = static_cast<size_t>(Samples(kCycles / kEngineLoopFiringHz));
    Noise noise(41);
    std::array<double, kCycles> strength{};
    for (double& s : strength) s = 0.8 + 0.2 * noise.Next();
    // Built twice over and filtered, then the second round kept: the filters have settled, so
    // the loop's end leads into its start.
    Signal s(2 * length);
    for (size_t i = 0; i < s.size(); ++i) {
        const double cycles = static_cast<double>(i % length) * kCycles / static_cast<double>(length);
        const int cycle = static_cast<int>(cycles) % kCycles;
        const double phase = cycles - std::floor(cycles);
        const double firing = Saw(phase, 16) * strength[static_cast<size_t>(cycle)];
        const double body = Square(std::fmod(cycles / 2, 1.0), 7) * 0.35;
        const double growl = std::sin(2 * kPi * 3 * cycles) * 0.15;
        s[i] = static_cast<float>(firing * 0.7 + body + growl);
    }
    LowPass(s, 1800);
    LowPass(s, 3600);
    s.erase(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(length));
    Normalise(s, kPeakDb);
    return s;
}

// Tyre screech: noise rung through a resonance that wavers between two pitches.
Signal Screech() {
    const size_t length = static_cast<size_t>(Samples(1.1));
    Noise noise(53);
    Signal s(length);
    double y1 = 0, y2 = 0;
    for (size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double freq = 1150 + 180 * std::sin(2 * kPi * 2.7 * t) + 60 * std::sin(2 * kPi * 7.3 * t);
        // A two-pole resonator at `freq`.
        const double r = 0.995, w = 2 * kPi * freq / kRate;
        const double y = noise.Next() * 0.05 + 2 * r * std::cos(w) * y1 - r * r * y2;
        y2 = y1;
        y1 = y;
        s[i] = static_cast<float>(y + 0.25 * std::sin(2 * kPi * 2 * freq * t) * std::fabs(y));
    }
    s = Seamless(s, 0.1);
    Normalise(s, kPeakDb);
    return s;
}

// Rolling on grass: a low rumble of the ground with the swish of the blades and small knocks.
Signal GrassRoll() {
    const size_t length = static_cast<size_t>(Samples(1.3));
    Noise noise(67);
    Signal rumble(length), swish(length);
    for (size_t i = 0; i < length; ++i) {
        rumble[i] = noise.Next();
        swish[i] = noise.Next();
    }
    LowPass(rumble, 140);
    LowPass(rumble, 140);
    LowPass(swish, 2200);
    Signal s(length);
    for (size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double knock = std::exp(-std::fmod(t * 9.0, 1.0) * 30) * std::sin(2 * kPi * 70 * t);
        s[i] = static_cast<float>(rumble[i] * 20 + swish[i] * 0.25 + knock * 0.3);
    }
    s = Seamless(s, 0.15);
    Normalise(s, kPeakDb);
    return s;
}

// Impact: a low thump falling in pitch with a short crunch on top.
Signal Thud() {
    const size_t length = static_cast<size_t>(Samples(0.35));
    Noise noise(79);
    Signal s(length), crunch(length);
    double phase = 0;
    for (size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += (45 + 55 * std::exp(-t * 25)) / kRate;
        s[i] = static_cast<float>(std::sin(2 * kPi * phase) * std::exp(-t * 14));
        crunch[i] = noise.Next() * static_cast<float>(std::exp(-t * 60));
    }
    LowPass(crunch, 1500);
    MixInto(s, crunch, 0, 0.9f);
    FadeEdges(s, 0.001, 0.05);
    Normalise(s, kPeakDb);
    return s;
}

constexpr EffectRecipe kRecipes[] = {
    {"engine.wav", Engine}, {"screech.wav", Screech}, {"grass.wav", GrassRoll}, {"thud.wav", Thud},
};

}  // namespace

std::span<const EffectRecipe> DrivingRecipes() { return kRecipes; }

}  // namespace zb::audio
