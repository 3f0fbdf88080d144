/*
 * A skid puff that moves with the world. Every third frame it steps to the next tile and loses 15
 * alpha. After tile 4 it removes itself with Dead.
 */
#include "actors/TDim.h"

#include "actors/PictureChoice.h"
#include "actors/WorldScroll.h"

namespace zb {

namespace {
constexpr int kLastTile = 4;
constexpr int kFramesPerTile = 3;
constexpr int kAlphaStep = 15;
}  // namespace

TDim::TDim(SpriteEngine& engine, Game& game, RaceWorld& world, double x, double y, int imageListChoice)
    : Sprite(engine), game_(game), world_(world) {
    SetImage(PictureFor(game, "dim", imageListChoice));
    // Puffs of the demonstration race behind the menus are made but never shown.
    Visible = imageListChoice == 0;
    RotCenterX = 0.0f;
    RotCenterY = 0.5f;
    Alpha = 200;
    X = static_cast<float>(x - Width / 2.0);
    Y = static_cast<float>(y - Height / 2.0);
    SetZ(49);
}

void TDim::Move() {
    FollowPlayer(*this, world_);
    // FadeTimer starts at 1, so the steps come on frames 3, 6, 9 and 12 (alpha 200 down to 140).
    // Frame 15 finds tile 4 and the puff dies.
    if (FadeTimer % kFramesPerTile == 0) {
        if (PatternIndex == kLastTile) {
            Dead();
        } else {
            ++PatternIndex;
            Alpha = static_cast<uint8_t>(Alpha - kAlphaStep);
        }
        FadeTimer = 0;
    }
    ++FadeTimer;
}

}  // namespace zb
