/*
 * Places an intro picture at a given corner and alpha, and then slides it right each frame: the
 * cars by a steady 2.5 pixels, the square in jumps of 28 pixels.
 */
#include "actors/TSplashSquare.h"

#include "shell/Game.h"

namespace zb {

TSplashSquare::TSplashSquare(SpriteEngine& engine, Game& game, double x, double y, int alpha, int kind)
    : Sprite(engine) {
    // A kind other than kSquare or kCars gets no image, and Move leaves it still.
    if (kind == kSquare) {
        SetImage(game.OmegaImageList1.find("splash_square"));
        SetPatternIndex(0);
    } else if (kind == kCars) {
        SetImage(game.OmegaImageList1.find("splash_cars"));
        // The cars picture shows one of tiles 0..4, chosen at random.
        SetPatternIndex(game.random.Below(5));
    }
    Name = "square";
    X = static_cast<float>(x);
    Y = static_cast<float>(y);
    SetZ(500);
    Alpha = static_cast<uint8_t>(alpha);
    Visible = true;
    Kind = kind;
    StepTimer = 1;
}

void TSplashSquare::Move() {
    if (Kind == kCars) {
        X += 2.5f;
    } else if (Kind == kSquare) {
        // The timer restarts from 1, so after the first step every second frame steps.
        if (StepTimer % 3 == 0) {
            StepTimer = 1;
            X += 28.0f;
        }
        ++StepTimer;
    }
}

}  // namespace zb
