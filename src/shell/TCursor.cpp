#include "shell/TCursor.h"

#include "shell/Game.h"

namespace zb {

TCursor::TCursor(SpriteEngine& engine, Game& game) : Sprite(engine), game_(game) {
    SetImage(game.OmegaImageList1.find("mousecursor"));
    Name = "cursor";
    PatternIndex = 0;
    FollowPointer();
    SetZ(kZ);
}

void TCursor::Move() {
    if (AnimCount % kFramesPerTile == 0) {
        PatternIndex = PatternIndex >= kTiles - 1 ? 0 : PatternIndex + 1;
        AnimCount = 0;
    }
    ++AnimCount;
    FollowPointer();
}

// The window reports the pointer in surface coordinates in both screen modes, and the
// picture's hot spot is its top-left corner, so the sprite stands exactly there.
void TCursor::FollowPointer() {
    const Point p = game_.window().mousePosition();
    X = static_cast<float>(p.x);
    Y = static_cast<float>(p.y);
}

}  // namespace zb
