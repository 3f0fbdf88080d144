#pragma once
// The ghost car of a time trial: the player's car picture, see-through, placed each frame
// where the ghost's lap puts it. It takes no part in the race: nothing tests it, and its Move
// does nothing (the race screen places it after the world has moved).
#include <optional>

#include "platform/Sprite.h"
#include "track/Ghost.h"
#include "track/LapWatch.h"
#include "track/RaceWorld.h"

namespace zb {

class TPlayer;

// Under the cars, so the player's own car is always seen whole.
constexpr int kGhostCarZ = 49;
constexpr uint8_t kGhostCarAlpha = 120;

class TGhostCar : public Sprite {
public:
    // Hidden until it is first placed.
    TGhostCar(SpriteEngine& engine, const TPlayer& player);

    // Shows the ghost at its frame in this world, or hides it.
    void Place(const std::optional<GhostFrame>& frame, const RaceWorld& world);
};

// What the ghost records of the player's car after a frame: its centre relative to the first
// path point, its heading and its picture tile.
GhostFrame PlayerGhostFrame(const RaceWorld& world);
// The player's lap counter, finish, race clock and next check line after a frame.
LapProgress PlayerLapProgress(const RaceWorld& world);

}  // namespace zb
