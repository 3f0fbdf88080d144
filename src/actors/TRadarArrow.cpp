#include "actors/TRadarArrow.h"

#include <cmath>
#include <numbers>

#include "actors/TPlayer.h"
#include "shell/Game.h"
#include "track/RaceWorld.h"

namespace zb {

TRadarArrow::TRadarArrow(SpriteEngine& engine, Game& game, RaceWorld& world, double x, double y) : Sprite(engine), game_(game), world_(world) {
    SetImage(game.GameImageList.find("radararrow"));
    X = static_cast<float>(x - Width / 2.0);
    Y = static_cast<float>(y - Height / 2.0);
    RotCenterX = 0.5f;
    RotCenterY = 0.5f;
    SetZ(510);
    Visible = true;
    Angle = 0.0f;
}

void TRadarArrow::Move() {
    const TPlayer* player = world_.Player;
    if (player == nullptr) return;
    const double dx = (player->X + player->Width / 2.0) - player->CheckTargetX;
    const double dy = (player->Y + player->Height / 2.0) - player->CheckTargetY;
    constexpr double kDegrees = 180.0 / std::numbers::pi;
    // Direction from the check line to the player, clockwise from +X.
    double base = 0;
    if (dx > 0)
        base = std::atan(dy / dx) * kDegrees;
    else if (dx == 0)
        base = dy > 0 ? 90.0 : -90.0;
    else if (dy > 0)
        base = std::atan(dy / dx) * kDegrees - 180.0;
    else
        base = std::atan(dy / dx) * kDegrees + 180.0;
    // The picture points up; turn it round to point from the player to the line.
    Angle = static_cast<float>(base + 90.0 + 180.0);
}

}  // namespace zb
