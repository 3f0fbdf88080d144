/*
 * Tiles one picture across the screen and keeps it moving with the world. InitBackground sizes the
 * sprite from the picture and counts how many tiles cover the screen. Move shifts it with the
 * player's scrolling. Draw folds the position back into one picture's size and draws the tiles
 * from there, so the tiling always reaches the screen's edges.
 */
#include "actors/TBackgroundAbstract.h"

#include <cmath>

#include "actors/WorldScroll.h"
#include "shell/Game.h"

namespace zb {

void TBackgroundAbstract::InitBackground(std::string_view pictureName, int z, float x, float y) {
    const Picture* picture = game_.GameImageList.find(pictureName);
    SetImage(picture);
    if (picture != nullptr && picture->width > 0 && picture->height > 0) {
        Width = picture->width;
        Height = picture->height;
    }
    X = x;
    Y = y;
    SetZ(z);
    SetPatternIndex(0);
    RotCenterX = 0.5f;
    RotCenterY = 0.5f;
    Angle = 0.0f;
    // With a 256-wide picture and a 640-wide screen this gives 640 / 256 + 1 = 3. Draw's loop then
    // runs c = 0..3 and draws four columns.
    TileColumns = kScreenWidth / Width + 1;
    TileRows = kScreenHeight / Height + 1;
}

void TBackgroundAbstract::Move() { FollowPlayer(*this, world_); }

namespace {

// One correction at most: the world never scrolls a whole picture in one frame.
float Wrapped(float position, int size) {
    // Keeps the position within [-size, 0]. For example, X = 5 with a 256 picture becomes -251, so
    // the first column still starts at or left of the screen edge.
    if (position > 0.0f) return position - static_cast<float>(size);
    if (position < -static_cast<float>(size)) return position + static_cast<float>(size);
    return position;
}

}  // namespace

void TBackgroundAbstract::Draw(Canvas& canvas) {
    X = Wrapped(X, Width);
    Y = Wrapped(Y, Height);
    const Picture* picture = Image();
    if (picture == nullptr) return;
    for (int c = 0; c <= TileColumns; ++c) {
        for (int r = 0; r <= TileRows; ++r) {
            // Rounding puts every tile on a whole pixel, and neighbouring tiles share the same
            // fractional offset.
            const float x = std::nearbyint(static_cast<float>(c * Width) + X);
            const float y = std::nearbyint(static_cast<float>(r * Height) + Y);
            canvas.drawImage(*picture, PatternIndex, x, y);
        }
    }
}

}  // namespace zb
