#pragma once
// The speedometer needle: 197 degrees of sweep from rest to top speed, forwards or in reverse.
#include "platform/Sprite.h"

namespace zb {

struct Game;
struct RaceWorld;

class TSpeedArrow : public Sprite {
public:
    // (x, y) is the dial's pivot.
    TSpeedArrow(SpriteEngine& engine, Game& game, RaceWorld& world, double x, double y, double maxSpeed, double maxReverseSpeed);

    void Move() override;

    double MaxSpeed = 0;
    double MaxReverseSpeed = 0;  // negative

private:
    Game& game_;
    RaceWorld& world_;
};

}  // namespace zb
