#pragma once
// The four corners of a sprite's rectangle turned about its centre: the hit shape of
// obstacles and lap lines.
#include <array>
#include <limits>

#include "platform/Sprite.h"
#include "track/Geometry.h"

namespace zb {

using TCornerAngles = std::array<double, 4>;

// Directions of the corners from the centre at rotation 0, as a closed loop:
// left-bottom, left-top, right-top, right-bottom.
TCornerAngles CornerAnglesFor(int width, int height);

// The corners' directions at one angle. Most shapes never turn, so their directions are
// worked out once and kept while the angle and the corner angles stay the same.
struct TCornerDirections {
    double angle = std::numeric_limits<double>::quiet_NaN();
    TCornerAngles cornerAngles{};
    std::array<TPoint, 4> along{};  // (cos, sin) of angle + cornerAngles[k]
};

// Corner k = centre + half-diagonal * (cos, sin)(angle + cornerAngles[k]), in degrees.
// `directions` remembers the last angle's directions for the next call.
TQuad RectCorners(const Sprite& sprite, double angle, const TCornerAngles& cornerAngles,
                  TCornerDirections& directions);

inline TPoint SpriteCentre(const Sprite& sprite) {
    return {sprite.X + sprite.Width / 2.0, sprite.Y + sprite.Height / 2.0};
}

}  // namespace zb
