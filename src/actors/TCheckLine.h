#pragma once
// A checkpoint: the player must touch the lines in order. Only the next one is shown,
// pulsing, and it tells the player's car where it is, for the radar.
#include "actors/RectCorners.h"
#include "platform/Sprite.h"
#include "track/Geometry.h"

namespace zb {

struct Game;
struct RaceWorld;

class TCheckLine : public Sprite {
public:
    // (x, y) is the centre. A check line is never turned, so the angle is not used.
    TCheckLine(SpriteEngine& engine, Game& game, RaceWorld& world, double x, double y, double angle, int index);

    void Move() override;
    void CheckPlayer();

    int Index = 0;
    TQuad Corners{};
    TCornerAngles CornerAngles{};
    int AlphaStep = 1;

private:
    Game& game_;
    RaceWorld& world_;
    TCornerDirections directions_;
};

}  // namespace zb
