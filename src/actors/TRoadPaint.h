#pragma once
// A flat picture laid on the ground (start area, start line, flowers, marks). It scrolls
// with the world and counts as road for the ground probes.
#include "platform/Sprite.h"

namespace zb {

struct Game;
struct RaceWorld;

class TRoadPaint : public Sprite {
public:
    // (x, y) is the centre; angle turns the paint in degrees. Kinds 2..6 draw a random tile.
    TRoadPaint(SpriteEngine& engine, Game& game, RaceWorld& world, float x, float y, double angle, int kind);

    void Move() override;

private:
    Game& game_;
    RaceWorld& world_;
};

}  // namespace zb
