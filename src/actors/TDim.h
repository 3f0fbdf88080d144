#pragma once
// Skid puff: scrolls with the world and fades through five tiles in fifteen frames.
#include "platform/Sprite.h"

namespace zb {

struct Game;
struct RaceWorld;

class TDim : public Sprite {
public:
    // (x, y) is the centre; imageListChoice non-zero takes the menu pictures and hides the puff.
    TDim(SpriteEngine& engine, Game& game, RaceWorld& world, double x, double y, int imageListChoice);
    void Move() override;

    int FadeTimer = 1;

private:
    Game& game_;
    RaceWorld& world_;
};

}  // namespace zb
