/*
 * Centres the countdown picture on the given point at depth 550 and spins it one degree each frame
 * about its centre.
 */
#include "actors/TBegArrows.h"

#include "shell/Game.h"

namespace zb {

TBegArrows::TBegArrows(SpriteEngine& engine, Game& game, double x, double y) : Sprite(engine) {
    SetImage(game.GameImageList.find("begarrows"));
    Angle = 0.0f;
    RotCenterX = 0.5f;
    RotCenterY = 0.5f;
    X = static_cast<float>(x - Width / 2.0);
    Y = static_cast<float>(y - Height / 2.0);
    SetZ(550);
}

void TBegArrows::Move() { Angle += 1.0f; }

}  // namespace zb
