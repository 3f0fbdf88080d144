#pragma once
// The mouse pointer: an animated sprite drawn above everything, following the real pointer.
#include "platform/Sprite.h"

namespace zb {

struct Game;

class TCursor : public Sprite {
public:
    static constexpr int kZ = 90000;
    static constexpr int kTiles = 8;
    static constexpr int kFramesPerTile = 10;

    TCursor(SpriteEngine& engine, Game& game);
    void Move() override;

    int AnimCount = 1;

private:
    void FollowPointer();
    Game& game_;
};

}  // namespace zb
