#include "race/Autopilot.h"

#include <cmath>

#include "actors/TPlayer.h"
#include "race/InputRecording.h"
#include "shell/Game.h"

namespace zb {
namespace {

constexpr double kDegPerRad = 57.29577951308232;
constexpr double kReach = 160;        // a path point this close on both axes is passed
constexpr double kSteerDeadZone = 3;  // degrees
constexpr double kBendToBrake = 60;   // degrees off the target at which a fast car brakes
constexpr double kBendToCoast = 40;
constexpr double kCornerSpeed = 3.0;

int NearestPoint(const RaceWorld& w, double x, double y) {
    int best = 1;
    double bestD = 1e300;
    for (int i = 1; i <= w.PathCount; ++i) {
        const double d = std::hypot(w.PathPoints[i].X - x, w.PathPoints[i].Y - y);
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

int NextPoint(const RaceWorld& w, int i) { return i >= w.PathCount ? 1 : i + 1; }

}  // namespace

uint8_t Autopilot::Keys(const Game& game) {
    const RaceWorld& w = game.world;
    const TPlayer* player = w.Player;
    if (!player || w.PathCount == 0) return 0;
    const TPoint c = player->Centre();
    if (target_ < 1 || target_ > w.PathCount) target_ = NextPoint(w, NearestPoint(w, c.X, c.Y));
    for (int guard = 0; guard < w.PathCount; ++guard) {
        const TPathPoint& t = w.PathPoints[target_];
        if (std::abs(t.X - c.X) >= kReach || std::abs(t.Y - c.Y) >= kReach) break;
        target_ = NextPoint(w, target_);
    }

    const TPathPoint& t = w.PathPoints[target_];
    const double h = player->Heading / kDegPerRad;
    const double vx = t.X - c.X, vy = t.Y - c.Y;
    const double off = std::atan2(std::cos(h) * vy - std::sin(h) * vx, std::cos(h) * vx + std::sin(h) * vy) * kDegPerRad;

    uint8_t keys = 0;
    if (off > kSteerDeadZone) keys |= held::Right;
    if (off < -kSteerDeadZone) keys |= held::Left;
    const double bend = std::abs(off);
    if (bend > kBendToBrake && player->Speed > kCornerSpeed)
        keys |= held::Down;
    else if (bend < kBendToCoast || player->Speed < kCornerSpeed)
        keys |= held::Up;
    return keys;
}

}  // namespace zb
