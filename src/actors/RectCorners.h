#pragma once
// The four corners of a sprite's rectangle turned about its centre: the hit shape of
// obstacles and lap lines.
#include <array>

#include "platform/Sprite.h"
#include "track/Geometry.h"

namespace zb {

using TCornerAngles = std::array<double, 4>;

// Directions of the corners from the centre at rotation 0, as a closed loop:
// left-bottom, left-top, right-top, right-bottom.
TCornerAngles CornerAnglesFor(int width, int height);

// Corner k = centre + half-diagonal * (cos, sin)(angle + cornerAngles[k]), in degrees.
TQuad RectCorners(const Sprite& sprite, double angle, const TCornerAngles& cornerAngles);

inline TPoint SpriteCentre(const Sprite& sprite) {
    return {sprite.X + sprite.Width / 2.0, sprite.Y + sprite.Height / 2.0};
}

}  // namespace zb
