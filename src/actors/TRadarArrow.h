#pragma once
// The radar arrow: points from the player's car towards the next check line.
#include "platform/Sprite.h"

namespace zb {

struct Game;
struct RaceWorld;

class TRadarArrow : public Sprite {
public:
    // (x, y) is the centre, in screen pixels.
    TRadarArrow(SpriteEngine& engine, Game& game, RaceWorld& world, double x, double y);

    void Move() override;

private:
    Game& game_;
    RaceWorld& world_;
};

}  // namespace zb
