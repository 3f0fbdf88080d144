#pragma once
// Moving the whole track at once (the player's car keeps its screen place).
#include "platform/Sprite.h"

namespace zb {

struct Game;
struct RaceWorld;

void ShiftSprite(Sprite& sprite, double dx, double dy);

// Computer cars, path points, then every track sprite (road, obstacles, paints, background,
// lap lines). The player's car, probes, puffs, dashboard and pointers stay.
void ShiftWorld(Game& game, RaceWorld& world, double dx, double dy);

}  // namespace zb
