#pragma once
// The intro pictures that slide in from the left: the square steps, the cars glide.
#include "platform/Sprite.h"

namespace zb {

struct Game;

class TSplashSquare : public Sprite {
public:
    static constexpr int kSquare = 0;
    static constexpr int kCars = 1;

    // (x, y) is the top-left corner.
    TSplashSquare(SpriteEngine& engine, Game& game, double x, double y, int alpha, int kind);

    void Move() override;

    int Kind = kSquare;
    int StepTimer = 1;
};

}  // namespace zb
