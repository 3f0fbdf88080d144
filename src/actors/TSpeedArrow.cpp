#include "actors/TSpeedArrow.h"

#include <cmath>

#include "actors/TPlayer.h"
#include "shell/Game.h"
#include "track/RaceWorld.h"

namespace zb {

namespace {

constexpr double kSweep = 197.0;     // degrees from rest to top speed
constexpr double kRestAngle = -495.0;

}  // namespace

TSpeedArrow::TSpeedArrow(SpriteEngine& engine, Game& game, RaceWorld& world, double x, double y, double maxSpeed,
                         double maxReverseSpeed)
    : Sprite(engine), game_(game), world_(world) {
    SetImage(game.GameImageList.find("speedarrow"));
    X = static_cast<float>(x - Width / 2.0);
    // The pivot sits 85 % down the needle; the width, not the height, places it.
    Y = static_cast<float>(y - 0.9 * Width);
    RotCenterX = 0.5f;
    RotCenterY = 0.85f;
    SetZ(510);
    Visible = true;
    MaxSpeed = maxSpeed;
    MaxReverseSpeed = maxReverseSpeed;
    Angle = -315.0f;
}

void TSpeedArrow::Move() {
    const TPlayer* player = world_.Player;
    if (player == nullptr) return;
    const double speed = player->Speed;
    const double sweep = speed >= 0 ? speed / MaxSpeed * kSweep : std::fabs(speed) / -MaxReverseSpeed * kSweep;
    Angle = static_cast<float>(sweep + kRestAngle);
}

}  // namespace zb
