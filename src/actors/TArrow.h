#pragma once
// Invisible pointer sprite a car keeps to hold an angle (heading, travel direction, target).
#include "platform/Sprite.h"

namespace zb {

struct Game;

class TArrow : public Sprite {
public:
    // (x, y) is the top-left corner; imageListChoice non-zero takes the menu pictures.
    TArrow(SpriteEngine& engine, Game& game, double x, double y, int pattern, int imageListChoice);
};

}  // namespace zb
