#pragma once
// Invisible probe a car keeps 20 px ahead of or behind its centre: is that point on the road?
#include "platform/Sprite.h"

namespace zb {

struct Game;

class TGroundPoint : public Sprite {
public:
    // (x, y) is the centre; imageListChoice non-zero takes the menu pictures.
    TGroundPoint(SpriteEngine& engine, Game& game, double x, double y, double angleOffset, int imageListChoice);
    void Move() override;

    bool OnRoad = false;
    double AngleOffset = 0;
};

}  // namespace zb
