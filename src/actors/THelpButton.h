#pragma once
// An animated key picture of the help page (arrows, Ctrl, P, Space, Esc).
#include "platform/Sprite.h"

namespace zb {

struct Game;

class THelpButton : public Sprite {
public:
    // (x, y) is the centre; kind 0..7 chooses the key. Created hidden.
    THelpButton(SpriteEngine& engine, Game& game, double x, double y, int kind);

    void Move() override;

    int AnimCount = 1;
};

}  // namespace zb
