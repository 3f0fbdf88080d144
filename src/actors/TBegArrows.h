#pragma once
// The spinning picture in the middle of the screen during the start countdown.
#include "platform/Sprite.h"

namespace zb {

struct Game;

class TBegArrows : public Sprite {
public:
    // (x, y) is the centre.
    TBegArrows(SpriteEngine& engine, Game& game, double x, double y);

    void Move() override;
};

}  // namespace zb
