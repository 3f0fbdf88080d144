#pragma once
// A menu corner light: dark for a random while, then it fades in and out, and again.
#include "platform/Sprite.h"

namespace zb {

struct Game;

class TLight : public Sprite {
public:
    // (x, y) is the top-left corner; kind 0 is "light1", kind 1 "light2".
    TLight(SpriteEngine& engine, Game& game, double x, double y, int kind);

    void Move() override;

    int LightTimer = 1;
    int DarkTime = 0;
    int FadeDirection = 1;
};

}  // namespace zb
