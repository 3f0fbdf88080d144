#pragma once
// A piece of road. It only scrolls with the world; the ground probes treat it as road.
#include "platform/Sprite.h"

namespace zb {

struct Game;
struct RaceWorld;

class TRoadPart : public Sprite {
public:
    // (x, y) is the top-left corner. Kinds without a picture still count as road.
    TRoadPart(SpriteEngine& engine, Game& game, RaceWorld& world, float x, float y, int kind);

    void Move() override;

private:
    Game& game_;
    RaceWorld& world_;
};

}  // namespace zb
