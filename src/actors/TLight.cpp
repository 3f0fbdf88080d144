/*
 * Fades a menu light: LightTimer counts frames, and once it passes DarkTime the alpha climbs one
 * step per frame to 255, then falls back to 0, which restarts the dark wait.
 */
#include "actors/TLight.h"

#include "shell/Game.h"

namespace zb {

TLight::TLight(SpriteEngine& engine, Game& game, double x, double y, int kind) : Sprite(engine) {
    if (kind == 0)
        SetImage(game.OmegaImageList1.find("light1"));
    else if (kind == 1)
        SetImage(game.OmegaImageList1.find("light2"));
    Name = "light";
    SetPatternIndex(0);
    RotCenterX = 0.0f;
    RotCenterY = 0.5f;
    Alpha = 0;
    LightTimer = 1;
    X = static_cast<float>(x);
    Y = static_cast<float>(y);
    SetZ(149);
    FadeDirection = 1;
    // Each light draws its own dark wait, so several lights fall out of step.
    DarkTime = game.random.Between(200, 399);
    Visible = true;
}

void TLight::Move() {
    if (LightTimer > DarkTime) {
        if (FadeDirection > 0) {
            if (Alpha >= 255)
                FadeDirection = -1;
            else
                ++Alpha;
        } else {
            // The light is dark again: the timer restarts at 0, and the increment below makes it
            // 1, as at creation.
            if (Alpha == 0) {
                FadeDirection = 1;
                LightTimer = 0;
            } else {
                --Alpha;
            }
        }
    }
    ++LightTimer;
}

}  // namespace zb
