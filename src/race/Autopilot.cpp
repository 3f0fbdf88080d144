#include "race/Autopilot.h"

#include "actors/TArrow.h"
#include "actors/TEnemyCar.h"
#include "actors/TPlayer.h"
#include "race/InputRecording.h"
#include "race/RaceScreen.h"
#include "shell/Game.h"

namespace zb {
namespace {
// Outside the computer cars' numbers, so that no table of theirs is touched.
constexpr int kDriverNumber = -1;
}  // namespace

Autopilot::Autopilot() = default;
Autopilot::~Autopilot() = default;

uint8_t Autopilot::Keys(Game& game) {
    RaceWorld* race = RunningRaceWorld(game);
    if (race == nullptr) return 0;
    RaceWorld& world = *race;
    const TPlayer* player = world.Player;
    if (player == nullptr || !player->ControlsEnabled || world.PathCount == 0) return 0;
    if (drivenCar_ != player) {
        engine_ = std::make_unique<SpriteEngine>();
        const TPoint c = player->Centre();
        driver_ = engine_->Create<TEnemyCar>(game, world, c.X, c.Y, player->CarType, "autopilot", kDriverNumber,
                                             player->Heading, false);
        --world.EnemyCount;  // every computer car counts itself in; this one is not racing
        drivenCar_ = player;
    }

    TEnemyCar& d = *driver_;
    d.X = player->X;
    d.Y = player->Y;
    d.Angle = player->Angle;
    d.Heading = player->Heading;
    d.Direction = player->Direction;
    d.Speed = player->Speed;
    // The driver reads the heading its car showed at the end of the last frame.
    d.HeadingPointer->Angle = static_cast<float>(player->Heading);
    d.UpdateHitBox();
    d.UpdateLookAhead();

    const TEnemyCar::DriveChoice choice = d.ChooseControls();
    uint8_t keys = 0;
    // A brake comes after the throttle on a computer car, so it wins here.
    if (choice.accelerate && !choice.brake) keys |= held::Up;
    if (choice.brake) keys |= held::Down;
    if (choice.left) keys |= held::Left;
    if (choice.right) keys |= held::Right;
    return keys;
}

}  // namespace zb
