#pragma once
// Drives the player's car along the path the computer drivers follow, through the player's
// own keys: for tests, the race runner and benchmarks. It only decides which keys are held.
#include <cstdint>

namespace zb {

struct Game;

class Autopilot {
public:
    // The keys to hold this frame (held:: bits of InputRecording.h).
    uint8_t Keys(const Game& game);

private:
    int target_ = 0;  // path point aimed at; 0 until the first frame picks the nearest
};

}  // namespace zb
