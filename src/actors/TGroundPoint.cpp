/*
 * Keeps a hidden probe sprite and, on each Move, checks whether its point lies inside the box of
 * any sprite tagged as road, then stores the answer in OnRoad.
 */
#include "actors/TGroundPoint.h"

#include "actors/PictureChoice.h"
#include "actors/SpriteTags.h"
#include "track/Geometry.h"

namespace zb {

TGroundPoint::TGroundPoint(SpriteEngine& engine, Game& game, double x, double y, double angleOffset,
                           int imageListChoice)
    : Sprite(engine), AngleOffset(angleOffset) {
    SetImage(PictureFor(game, "groundpoint", imageListChoice));
    Name = "groundpoint";
    PatternIndex = 0;
    RotCenterX = 0.5f;
    RotCenterY = 0.5f;
    // Width and Height come from the picture set above, so SetImage must run before the centring.
    X = static_cast<float>(x - Width / 2.0);
    Y = static_cast<float>(y - Height / 2.0);
    SetZ(52);
    Visible = false;
}

void TGroundPoint::Move() {
    // The probe point is X, Y itself: the car writes the point there, not a centred position.
    SpriteEngine& engine = Engine();
    const int count = engine.SpriteCount();
    bool found = false;
    // Stops at the first road sprite that holds the point; the test uses that sprite's unrotated
    // X, Y, Width and Height box.
    for (int i = 0; i < count && !found; ++i) {
        const Sprite* s = engine.SpriteAt(i);
        if ((s->Tag & tag::Road) == 0) continue;
        const double left = s->X, top = s->Y;
        const double right = left + s->Width, bottom = top + s->Height;
        found = PointInRect({X, Y}, left, top, right, bottom);
    }
    // If no road sprite covers the point, OnRoad becomes false.
    OnRoad = found;
}

}  // namespace zb
