#include "race/DrivingSounds.h"

#include <algorithm>
#include <cmath>

#include "actors/TEnemyCar.h"
#include "actors/TPlayer.h"
#include "actors/TRoadRock.h"
#include "shell/Game.h"

namespace zb {
namespace {

// The engine loop's pitch from standing to top speed, and its level.
constexpr double kIdlePitch = 0.55, kTopPitch = 2.3;
constexpr double kIdleLevel = 0.45;
// A computer car's engine is heard within this distance of the player's car, in pixels.
constexpr double kRivalHearing = 500;
// The tyres start to screech when heading and travel direction are this far apart (degrees),
// and screech fully this much further; only above a walking pace.
constexpr double kSlideStart = 12, kSlideRange = 18;
constexpr double kScreechSpeed = 1.5, kScreechSpeedRange = 3;
constexpr double kGrassFullSpeed = 3;  // grass holds a car well under its top speed
constexpr double kThudSpeed = 0.5;  // slower touches make no sound

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

double SpeedShare(const TCar& car) { return car.MaxSpeed > 0 ? Clamp01(std::abs(car.Speed) / car.MaxSpeed) : 0; }

double EnginePitch(const TCar& car) { return kIdlePitch + (kTopPitch - kIdlePitch) * SpeedShare(car); }

const TEnemyCar* NearestRival(const RaceWorld& world, double& distance) {
    const TEnemyCar* nearest = nullptr;
    distance = 1e18;
    const TPoint me = world.Player->Centre();
    for (int i = 0; i < world.EnemyCount; ++i) {
        const TEnemyCar* car = world.EnemyCars[static_cast<size_t>(i)];
        const TPoint c = car->Centre();
        const double d = std::hypot(c.X - me.X, c.Y - me.Y);
        if (d < distance) {
            distance = d;
            nearest = car;
        }
    }
    return nearest;
}

bool PlayerTouchesAnything(Game& game, const RaceWorld& world) {
    for (int i = 0; i < world.EnemyCount; ++i)
        if (world.Player->CarContact[static_cast<size_t>(i)] || world.EnemyCars[static_cast<size_t>(i)]->TouchingPlayer)
            return true;
    for (int i = 0; i < game.OmegaSprite1.SpriteCount(); ++i)
        if (const auto* rock = dynamic_cast<const TRoadRock*>(game.OmegaSprite1.SpriteAt(i)); rock && rock->PlayerContact)
            return true;
    return false;
}

}  // namespace

void DrivingSounds::Frame(Game& game, const RaceWorld& world) {
    // The player's car is heard until it crosses the line for the last time.
    if (!game.SoundOn || !world.Player || world.PlayerFinished) {
        Silence(game);
        return;
    }
    Audio& audio = game.platform.audio;
    const TPlayer& player = *world.Player;
    const double share = SpeedShare(player);
    audio.setVoice(DrivingVoice::Engine, kIdleLevel + (1 - kIdleLevel) * share, EnginePitch(player));

    double distance = 0;
    if (const TEnemyCar* rival = NearestRival(world, distance)) {
        const double near = Clamp01(1 - distance / kRivalHearing);
        audio.setVoice(DrivingVoice::RivalEngine, near * near * (kIdleLevel + (1 - kIdleLevel) * SpeedShare(*rival)),
                       EnginePitch(*rival));
    } else {
        audio.setVoice(DrivingVoice::RivalEngine, 0, 1);
    }

    const double slide = Clamp01((std::abs(player.Heading - player.Direction) - kSlideStart) / kSlideRange);
    const double pace = Clamp01((std::abs(player.Speed) - kScreechSpeed) / kScreechSpeedRange);
    audio.setVoice(DrivingVoice::Screech, slide * pace, 0.9 + 0.2 * share);

    const bool onGrass = player.GripFactor < 1.0;
    audio.setVoice(DrivingVoice::Grass, onGrass ? Clamp01(std::abs(player.Speed) / kGrassFullSpeed) : 0,
                   0.8 + 0.4 * share);

    const bool touching = PlayerTouchesAnything(game, world);
    if (touching && !touching_ && std::abs(player.Speed) > kThudSpeed) game.PlayEffect("thud");
    touching_ = touching;
}

void DrivingSounds::Silence(Game& game) {
    for (int v = 0; v < kDrivingVoiceCount; ++v) game.platform.audio.setVoice(static_cast<DrivingVoice>(v), 0, 1);
    touching_ = false;
}

}  // namespace zb
