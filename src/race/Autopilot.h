#pragma once
// Drives the player's car with the computer cars' own driver, through the player's keys: for
// tests, the race runner and benchmarks. A driver-only car of the player's type is put where
// the player's car is before every frame; what its driver chooses becomes the held keys, so
// the player's car still moves by its own rules (key reading, physics, contacts).
// Obstacles and other cars warn only the computer cars in the race, so the autopilot does not
// swerve for them.
#include <cstdint>
#include <memory>

#include "platform/Sprite.h"

namespace zb {

struct Game;
class TEnemyCar;
class TPlayer;

class Autopilot {
public:
    Autopilot();
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    // The keys to hold this frame for the race on screen (held:: bits of InputRecording.h); none
    // before the green light.
    uint8_t Keys(Game& game);

private:
    // The driver's pointers and probes live here; this engine is never moved or drawn.
    std::unique_ptr<SpriteEngine> engine_;
    TEnemyCar* driver_ = nullptr;
    const TPlayer* drivenCar_ = nullptr;  // the race the driver was made for
};

}  // namespace zb
