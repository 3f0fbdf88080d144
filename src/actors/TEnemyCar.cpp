/*
 * A computer-driven car. Each frame Move scrolls with the world and sets the avoidance flags.
 * While Driving it lets ChooseControls pick pedals and steering towards the current path point;
 * otherwise it creeps to the first point or stops. Then it runs the shared TCar physics and
 * updates its pointers, hit box and look-ahead points. Last, it pushes off any car it touches. It
 * also writes its progress and race position into the world each frame. DrivingStyle scales
 * thrust, top speed and braking speeds for each difficulty.
 */
#include "actors/TEnemyCar.h"

#include <algorithm>
#include <cmath>

#include "actors/CarMath.h"
#include "actors/TArrow.h"
#include "actors/TPlayer.h"
#include "actors/WorldScroll.h"
#include "shell/Game.h"
#include "track/Progress.h"

namespace zb {

namespace {

constexpr double kDemoGrip = 0.5;
constexpr double kCrawlThrust = 0.01;
constexpr double kCrawlRadius = 100.0;
constexpr double kTargetReach = 160.0;
constexpr double kSteerDeadZone = 0.01;
constexpr double kBendAngle = 20.0;
constexpr double kCarAvoidHalf = 15.0;
constexpr double kPlayerAvoidHalf = 25.0;
constexpr double kContactGate = 200.0;
constexpr double kContactSlowdown = 0.95;
constexpr int kArmingMark = 3;
constexpr int kFirstRecordedMark = 2;

// Rounds to the nearest integer, halves to even.
long RoundEven(double v) { return std::lrint(v); }

bool NearlyLevel(double target, double centre) {
    const long t = RoundEven(target);
    return t == RoundEven(centre) || t == RoundEven(centre + 1) || t == RoundEven(centre - 1);
}

}  // namespace

// Normal keeps DrivingStyle's default values.
DrivingStyle DrivingStyleFor(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Easy: return {.thrust = 1.05, .topSpeed = 0.93, .bendSpeed = 1.6, .obstacleSpeed = 3.4};
        case Difficulty::Normal: break;
        case Difficulty::Hard: return {.thrust = 1.4, .topSpeed = 1.08, .bendSpeed = 2.4, .obstacleSpeed = 4.6};
    }
    return {};
}

TEnemyCar::TEnemyCar(SpriteEngine& engine, Game& game, RaceWorld& world, double x, double y, int carType, std::string name, int number,
                     double angle, bool demonstration)
    : TCar(engine, game, world, x, y, carType, std::move(name), angle, demonstration) {
    // Each car adds itself to the count. Its Number, given separately, is its index in EnemyCars.
    ++world.EnemyCount;
    TargetPoint = 1;
    Number = number;
    TargetPointer = engine.Create<TArrow>(game, X + Width / 2 - 35.0, Y + Height / 2 - 5.0, 2, DemoMode ? 1 : 0);
    InitLookAhead();
    Driving = false;
    // Every mark of the lap counts as passed, so the first crossing of the start line counts.
    const int lastMark = std::min(world.MarkedPointCount - 1, kMaxMark);
    // Marks from 1 up to the lap's last mark, capped at kMaxMark, start as passed.
    for (int k = 1; k <= lastMark; ++k) MarksPassed[static_cast<size_t>(k)] = true;
}

void TEnemyCar::TakeStyle(const DrivingStyle& style) {
    Style = style;
    // Scales the catalogue's top speed, not the current MaxSpeed, so calling this again does not
    // compound the factor.
    if (CarType >= 0 && CarType < kCarSlots) MaxSpeed = game_.catalogue.Cars[static_cast<size_t>(CarType)].MaxSpeed * style.topSpeed;
}

void TEnemyCar::InitLookAhead() {
    const double cx = X + Width / 2.0;
    const double halfH = Height / 2.0;
    // Points 0 and 1 are the blocked-path sensors read in ChooseControls; 0 steers right and 1
    // steers left. Point 2 is the probe AvoidCars tests against other cars.
    LookAhead[0] = {cx, Y - 30.0, halfH + 60.0, 70.0, false};
    LookAhead[1] = {cx, Y - 30.0, halfH + 60.0, 110.0, false};
    LookAhead[2] = {cx, Y - 30.0, halfH + 35.0, 90.0, false};
}

void TEnemyCar::UpdateLookAhead() {
    const TPoint c = Centre();
    for (TLookAheadPoint& p : LookAhead) {
        const TPoint dir = Along(Angle + p.Angle);
        p.X = c.X + p.Distance * dir.X;
        p.Y = c.Y + p.Distance * dir.Y;
    }
}

void TEnemyCar::Move() {
    RaceWorld& world = world_;
    ScrollWithWorld(*this, world_);
    AvoidCars();
    if (Driving && world.PathCount > 0) {
        Drive();
    } else {
        PatternIndex = 0;
        const TPathPoint& first = world.PathPoints[1];
        // Measured from the top-left corner, not the centre. Within 100 px of the first path point
        // the car creeps at thrust 0.01; otherwise, or with no path, it brakes gently.
        if (world.PathCount == 0 || std::hypot(X - first.X, Y - first.Y) > kCrawlRadius) {
            BrakeGently();
        } else {
            SetThrust(kCrawlThrust, false);
        }
    }
    UpdateProgress();
    UpdatePosition();

    // The probes decide grip only in a race. Outside a race the car runs on a fixed half grip.
    if (game_.GameState == gsRace) {
        ApplyGripRule();
    } else {
        GripFactor = kDemoGrip;
    }
    // The car moves before this frame's thrust and friction, so it covers the distance of last
    // frame's speed.
    const TPoint along = Along(Direction);
    X = static_cast<float>(X + along.X * Speed);
    Y = static_cast<float>(Y + along.Y * Speed);
    ApplyThrust(Style.thrust);
    ApplyFriction();
    Angle = static_cast<float>(Heading - 90.0);
    LeaveSkidMarks(DemoMode ? 1 : 0);
    FollowHeading();
    ResetSkid();
    PlacePointers();
    HeadingPointer->Angle = static_cast<float>(Heading);
    DirectionPointer->Angle = static_cast<float>(Direction);
    UpdateHitBox();
    UpdateLookAhead();
    // Contacts come after UpdateHitBox, so the overlap tests use this frame's corners.
    CheckCarContacts();
}

void TEnemyCar::PlacePointers() {
    const float px = static_cast<float>(X + Width / 2);
    const float py = static_cast<float>(Y + Height / 2 - 5.0);
    for (TArrow* pointer : {HeadingPointer, DirectionPointer, TargetPointer}) {
        pointer->X = px;
        pointer->Y = py;
    }
}

void TEnemyCar::Drive() {
    PlacePointers();
    const DriveChoice choice = ChooseControls();
    if (choice.accelerate) Accelerate();
    if (choice.brake) BrakeOrReverse();
    if (choice.centreWheel) PatternIndex = 0;
    if (choice.left) SteerLeft();
    if (choice.right) SteerRight();
}

TEnemyCar::DriveChoice TEnemyCar::ChooseControls() {
    RaceWorld& world = world_;
    DriveChoice choice;
    bool& left = choice.left;
    bool& right = choice.right;

    if (TargetPoint < 1 || TargetPoint > world.PathCount) TargetPoint = 1;
    const TPathPoint& target = world.PathPoints[static_cast<size_t>(TargetPoint)];
    const TPoint t{target.X, target.Y};
    const TPoint c = Centre();

    // Steering towards the target, unless it lies level with the car on either axis.
    if (!NearlyLevel(t.X, c.X) && !NearlyLevel(t.Y, c.Y)) {
        // A negative heading takes Heading + 360 unrounded. For example, -30 becomes 330.
        double h = static_cast<double>(RoundEven(Heading) % 360);
        if (h < 0) h = Heading + 360.0;
        TargetDirection = UnitVector(t, c);
        TargetDirectionSet = true;
        const double hr = h * kCarRadPerDeg;
        // s > 0.01 steers right and s < -0.01 steers left. In between, the wheel is centred.
        const double s = TargetDirection.X * std::sin(hr) - TargetDirection.Y * std::cos(hr);
        if (s > kSteerDeadZone) {
            right = true;
        } else if (s < -kSteerDeadZone) {
            left = true;
        } else {
            choice.centreWheel = true;
        }
    }

    // Target advance: a point reached within 160 px on both axes hands over to the next one,
    // whose mark is recorded for the lap check.
    if (std::abs(t.X - c.X) < kTargetReach && std::abs(t.Y - c.Y) < kTargetReach) {
        // Path points run from 1 to PathCount, and the last one wraps back to 1.
        TargetPoint = TargetPoint == world.PathCount ? 1 : TargetPoint + 1;
        const int mark = world.PathPoints[static_cast<size_t>(TargetPoint)].Mark;
        // Mark 3 re-arms the lap. Marks 2 up to kMaxMark are recorded as passed.
        if (mark == kArmingMark) LapArmed = true;
        if (mark >= kFirstRecordedMark && mark <= kMaxMark) MarksPassed[static_cast<size_t>(mark)] = true;
    }

    // Bearing from the car to the target, from the last known direction to it.
    if (TargetDirectionSet)
        TargetPointer->Angle = static_cast<float>(std::atan2(-TargetDirection.Y, -TargetDirection.X) * kCarDegPerRad);

    // Throttle: brake for a bend sharper than 20 degrees while going fast for it.
    const long a = RoundEven(HeadingPointer->Angle) % 360;
    // Both angles are taken mod 360. A bend counts as sharp only if it exceeds 20 degrees in all
    // three wrappings. Example: heading 10 and target 350 give 340, 700 and 20, so it is not
    // sharp. Heading 0 and target 90 give g = 90 and cos = 0, so an Easy car brakes above speed
    // 1.6.
    const long tb = RoundEven(TargetPointer->Angle) % 360;
    const double g = static_cast<double>(std::labs(tb - a));
    const bool sharp = g > kBendAngle && std::labs(tb + 360 - a) > kBendAngle && std::labs(tb - 360 - a) > kBendAngle;
    if (sharp && Speed > Style.bendSpeed + std::cos(g * kCarRadPerDeg)) {
        choice.brake = true;
    } else {
        choice.accelerate = true;
    }
    // The throttle caps the speed at the car's top speed before the obstacle rule reads it.
    const double speed = choice.accelerate ? std::min(Speed, MaxSpeed) : Speed;

    // The avoidance flags override the target steering. They are cleared once read, so each frame
    // needs them set afresh.
    if (AvoidRight) {
        right = true;
        left = false;
    }
    if (AvoidLeft) {
        left = true;
        right = false;
    }
    AvoidRight = false;
    AvoidLeft = false;
    // The blocked sensors override avoidance as well. When both are blocked, point 1 wins and the
    // car steers left. Braking is added only above the style's obstacle speed.
    if (LookAhead[0].Blocked) {
        right = true;
        left = false;
        LookAhead[0].Blocked = false;
        if (speed > Style.obstacleSpeed) choice.brake = true;
    }
    if (LookAhead[1].Blocked) {
        left = true;
        right = false;
        LookAhead[1].Blocked = false;
        if (speed > Style.obstacleSpeed) choice.brake = true;
    }

    return choice;
}

void TEnemyCar::AvoidCars() {
    const RaceWorld& world = world_;
    const TLookAheadPoint& near = LookAhead[2];
    const TPoint c = Centre();
    const TPoint along = Along(Direction);
    // Side of the travel direction on which another car lies: > 0 to the right.
    auto side = [&](const TCar& other) {
        const TPoint d = UnitVector(c, other.Centre());
        return along.X * d.Y - along.Y * d.X;
    };

    // With a single computer car there is no other to avoid. When several cars overlap the probe,
    // the last one in index order decides, and a car straight ahead (side 0) leaves the flags as
    // they are.
    if (world.EnemyCount != 1) {
        const TQuad probe = SquareAround(near.X, near.Y, kCarAvoidHalf);
        for (int i = 0; i < world.EnemyCount; ++i) {
            const TEnemyCar* other = world.EnemyCars[static_cast<size_t>(i)];
            if (i == Number || other == nullptr || !QuadsOverlap(probe, other->Corners)) continue;
            const double e = side(*other);
            if (e > 0) {
                AvoidLeft = true;
                AvoidRight = false;
            } else if (e < 0) {
                AvoidLeft = false;
                AvoidRight = true;
            }
        }
    }
    // The player is tested last, so the player overrides any car.
    if (const TPlayer* player = world.Player) {
        if (QuadsOverlap(SquareAround(near.X, near.Y, kPlayerAvoidHalf), player->Corners)) {
            const bool toTheRight = side(*player) > 0;
            AvoidLeft = toTheRight;
            AvoidRight = !toTheRight;
        }
    }
}

void TEnemyCar::CheckCarContacts() {
    const RaceWorld& world = world_;
    if (world.EnemyCount != 1) {
        const TPoint mine = Centre();
        for (int i = 0; i < world.EnemyCount; ++i) {
            const TEnemyCar* other = world.EnemyCars[static_cast<size_t>(i)];
            // CloserThan skips the overlap test for cars 200 px or more away.
            if (i == Number || other == nullptr || !CloserThan(mine, other->Centre(), kContactGate)) continue;
            CarContact[static_cast<size_t>(i)] = QuadsOverlap(Corners, other->Corners);
        }
        for (int i = 0; i < world.EnemyCount; ++i)
            if (i != Number && CarContact[static_cast<size_t>(i)] && world.EnemyCars[static_cast<size_t>(i)] != nullptr)
                BounceOffCar(i);
    }
    if (const TPlayer* player = world.Player) {
        TouchingPlayer = QuadsOverlap(Corners, player->Corners);
        if (TouchingPlayer) BounceOffCar(-1);
    }
}

void TEnemyCar::BounceOffCar(int i) {
    const RaceWorld& world = world_;
    // An index of -1 stands for the player's car.
    const TCar& other = i < 0 ? static_cast<const TCar&>(*world.Player)
                              : static_cast<const TCar&>(*world.EnemyCars[static_cast<size_t>(i)]);
    const TPoint n = UnitVector(other.Centre(), Centre());
    const TPoint u = Speed != 0 ? Along(Direction) : TPoint{};
    // A standing car is pushed exactly n, 1 px away from the other. Moving along +X with n = (0.6,
    // 0.8) gives (1.2, 0.8).
    const TPoint push = ContactPush(u, n);
    X = static_cast<float>(X + push.X);
    Y = static_cast<float>(Y + push.Y);

    // The velocity is taken before the 5% slowdown. Heading and Direction turn together by ±1.5,
    // so the turn adds no slide.
    const TPoint mine = Velocity(Speed, Direction);
    Speed *= kContactSlowdown;
    const double turn = ContactTurn(mine, Velocity(other.Speed, other.Direction));
    Direction += turn;
    Heading += turn;
}

void TEnemyCar::UpdateProgress() {
    RaceWorld& world = world_;
    if (world.PathCount == 0 || Number < 0 || Number >= kMaxEnemyCars) return;
    // Progress is kept only for numbers that fit the world's tables. It is stored for
    // EnemyRacePosition to rank.
    LapDistance = LapDistanceAt(world, Centre());
    world.EnemyProgress[static_cast<size_t>(Number)] = RaceProgress(world, Lap, LapDistance);
}

void TEnemyCar::UpdatePosition() {
    if (Number < 0 || Number >= kMaxEnemyCars) return;
    RacePosition = EnemyRacePosition(world_, Number);
}

}  // namespace zb
