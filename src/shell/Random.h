#pragma once
// The game's one random generator (xoshiro-style, our own), seeded from the clock at start
// and by tests for repeatable races. Same seed, same sequence, on every machine.
#include <cstdint>

namespace zb {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }

    void Seed(uint64_t seed) {
        state_ = seed ^ 0x9E3779B97F4A7C15ull;
        if (state_ == 0) state_ = 1;
    }

    uint32_t Next() {
        // splitmix64: small, fast, good enough for a game
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
    }

    // Uniform integer from 0 to n - 1 (0 when n <= 0).
    int Below(int n) {
        if (n <= 0) return 0;
        return static_cast<int>((static_cast<uint64_t>(Next()) * static_cast<uint64_t>(n)) >> 32);
    }

    // Uniform integer from lo to hi, both included.
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }

private:
    uint64_t state_ = 1;
};

}  // namespace zb
