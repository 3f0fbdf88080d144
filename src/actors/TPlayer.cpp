/*
 * Runs the player's car each frame. It reads the controls or coasts, updates its lap distance and
 * race position, then turns its speed along its direction into ScrollX/ScrollY, the amount the
 * world moves the other way. Thrust, friction, skid marks and the sprite angle follow. Contacts
 * with computer cars then build up PushX/PushY, which are cleared just before the contact check.
 */
#include "actors/TPlayer.h"

#include "actors/CarMath.h"
#include "actors/TEnemyCar.h"
#include "shell/Game.h"
#include "track/Progress.h"

namespace zb {

namespace {
// The corner test is only run for computer cars whose centre is closer than this distance.
constexpr double kContactGate = 200.0;
// Each frame of contact keeps 99% of the speed, so 5.0 drops to 4.95.
constexpr double kContactSlowdown = 0.99;
}  // namespace

TPlayer::TPlayer(SpriteEngine& engine, Game& game, RaceWorld& world, double x, double y, int carType, std::string name, double angle,
                 bool demonstration)
    : TCar(engine, game, world, x, y, carType, std::move(name), angle, demonstration) {
    NextCheckLine = 0;
    Lap = 0;
    LapClockRunning = false;
    PositionTracking = true;
    BestLap = kNoTime;
    LapTime = {0, 0, 0};
}

void TPlayer::Move() {
    if (ControlsEnabled) {
        ReadControls();
    } else {
        Coast();
    }
    UpdateProgress();
    if (PositionTracking) UpdatePosition();
    ApplyGripRule();

    const TPoint along = Along(Direction);
    // The scroll is taken before thrust and friction change Speed, so the world moves by this
    // frame's starting speed.
    ScrollX = -along.X * Speed;
    ScrollY = -along.Y * Speed;

    ApplyThrust(1.0);
    ApplyFriction();
    LeaveSkidMarks(0);
    Angle = static_cast<float>(Heading - 90.0);
    FollowHeading();
    ResetSkid();
    UpdateHitBox();
    // Cleared before the contact check, so pushes from several cars in this frame add up instead
    // of carrying over from the last frame.
    PushX = 0;
    PushY = 0;
    CheckCarContacts();
}

void TPlayer::Coast() {
    PatternIndex = 0;
    SetThrust(0, false);
    // A speed within one HandbrakeRate of zero is left as it is rather than pushed past zero.
    if (Speed > HandbrakeRate) {
        Speed -= HandbrakeRate;
    } else if (Speed < -HandbrakeRate) {
        Speed += HandbrakeRate;
    }
}

void TPlayer::UpdateProgress() {
    RaceWorld& world = world_;
    // With no path, lap distance and progress keep their last values.
    if (world.PathCount == 0) return;
    LapDistance = LapDistanceAt(world, Centre());
    world.PlayerProgress = RaceProgress(world, Lap, LapDistance);
}

void TPlayer::UpdatePosition() { RacePosition = PlayerRacePosition(world_); }

void TPlayer::CheckCarContacts() {
    const RaceWorld& world = world_;
    const TPoint mine = Centre();
    for (int i = 0; i < world.EnemyCount; ++i) {
        const TEnemyCar* other = world.EnemyCars[static_cast<size_t>(i)];
        if (other == nullptr || !CloserThan(mine, other->Centre(), kContactGate)) continue;
        CarContact[static_cast<size_t>(i)] = QuadsOverlap(Corners, other->Corners);
    }
    // Bounces run only after every contact is known, one bounce for each touching car.
    for (int i = 0; i < world.EnemyCount; ++i)
        if (CarContact[static_cast<size_t>(i)] && world.EnemyCars[static_cast<size_t>(i)] != nullptr) BounceOffCar(i);
}

void TPlayer::BounceOffCar(int i) {
    const TEnemyCar& other = *world_.EnemyCars[static_cast<size_t>(i)];
    // n points from the other car to this one; the other car's direction only counts toward the
    // push while it is moving.
    const TPoint n = UnitVector(other.Centre(), Centre());
    const TPoint u = other.Speed != 0 ? Along(other.Direction) : TPoint{};
    const TPoint push = ContactPush(u, n);
    PushX -= push.X;
    PushY -= push.Y;

    const TPoint mine = Velocity(Speed, Direction);
    Speed *= kContactSlowdown;
    const double turn = ContactTurn(mine, Velocity(other.Speed, other.Direction));
    // Direction and Heading turn by the same amount, so the gap between them stays the same.
    Direction += turn;
    Heading += turn;
}

}  // namespace zb
