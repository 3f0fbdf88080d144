/*
 * Sets up a hidden pointer sprite from the arrows picture, with the pattern choosing the arrow. It
 * is placed at depth 510 and turned about the middle of its left edge.
 */
#include "actors/TArrow.h"

#include "actors/PictureChoice.h"

namespace zb {

TArrow::TArrow(SpriteEngine& engine, Game& game, double x, double y, int pattern, int imageListChoice)
    : Sprite(engine) {
    SetImage(PictureFor(game, "arrows", imageListChoice));
    PatternIndex = pattern;
    RotCenterX = 0.0f;
    RotCenterY = 0.5f;
    X = static_cast<float>(x);
    Y = static_cast<float>(y);
    SetZ(510);
    Visible = false;
}

}  // namespace zb
