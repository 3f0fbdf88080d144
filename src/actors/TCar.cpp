/*
 * Shared car behaviour. A driver calls the pedal and steering methods each frame, and these set
 * Thrust, Heading and Direction. Its Move then runs the physics steps in its own order: grip from
 * the probes, thrust scaled by grip, friction, skid marks, Direction following Heading, and the
 * skid reset. Heading is where the nose points and Direction is where the car travels; the gap
 * between them is the slide. UpdateHitBox places the corners and probe points from the sprite's
 * rotation, for the overlap tests and the ground probes.
 */
#include "actors/TCar.h"

#include <cmath>

#include "actors/CarMath.h"
#include "actors/PictureChoice.h"
#include "actors/TArrow.h"
#include "actors/TDim.h"
#include "actors/TGroundPoint.h"
#include "shell/Game.h"
#include "shell/PictureTable.h"
#include "shell/RaceControls.h"

namespace zb {

namespace {

constexpr double kHitBoxInset = 3.0;
constexpr double kProbeDistance = 20.0;
constexpr double kLeftSteerMinSpeed = 0.2;
constexpr double kControlSteerMinSpeed = 0.1;
constexpr double kSlideGap = 25.0;
constexpr double kFullFollowGap = 70.0;
constexpr double kSkidMarkMinSpeed = 2.0;
constexpr int kSkidMarkEvery = 5;
constexpr double kGripGap = 5.0;
constexpr double kCloseFollowStep = 1.1;
constexpr double kSkidEndSpeed = 0.1;
constexpr double kOnRoadGrip = 1.0;
constexpr double kOffRoadGrip = 0.3;

// Returns null for a car type without pictures. A demonstration car takes its picture from the
// menu list.
const Picture* CarPicture(Game& game, int carType, bool demonstration) {
    const CarPictures* pictures = CarPicturesOf(carType);
    if (!pictures) return nullptr;
    return PictureFor(game, demonstration ? pictures->demo : pictures->race, demonstration ? 1 : 0);
}

}  // namespace

TCar::TCar(SpriteEngine& engine, Game& game, RaceWorld& world, double x, double y, int carType, std::string name, double angle,
           bool demonstration)
    : Sprite(engine), game_(game), world_(world) {
    CarType = carType;
    DemoMode = demonstration;
    SetImage(CarPicture(game, carType, demonstration));
    const double halfW = Width / 2.0;
    const double halfH = Height / 2.0;

    // For a 32x64 picture, t = atan2(64, 32) ≈ 63.43, so the marks sit at 296.57 and 243.43
    // degrees from the rotation angle. They are two-thirds of the half-diagonal (≈ 23.85) from the
    // centre.
    SkidMarkRadius = std::sqrt(halfH * halfH + halfW * halfW) * 2.0 / 3.0;
    const double t = std::atan2(static_cast<double>(Height), static_cast<double>(Width)) * kCarDegPerRad;
    SkidMarkAngles = {360.0 - t, t + 180.0};

    Name = std::move(name);
    PatternIndex = 0;
    SkidMarkTimer = 0;

    X = static_cast<float>(x - halfW);
    Y = static_cast<float>(y - halfH);

    // An unrotated box inset by 2 px. It holds only until the first UpdateHitBox, which uses the 3
    // px inset and the rotation.
    Corners = {{{X + 2.0, Y + 2.0}, {X + 2.0, Y + Height - 2.0}, {X + Width - 2.0, Y + Height - 2.0},
                {X + Width - 2.0, Y + 2.0}}};
    // atan2 keeps a tiny picture (half size down to the inset) defined.
    const double a = std::atan2(halfH - kHitBoxInset, halfW - kHitBoxInset) * kCarDegPerRad;
    CornerAngles = {180.0 - a, a - 180.0, -a, a};

    SetZ(kCarZ);
    LoadCarType();
    Skidding = false;
    RotCenterX = 0.5f;
    RotCenterY = 0.5f;

    const int w = Width / 2;
    const int h = Height / 2;
    const int choice = DemoMode ? 1 : 0;
    // Both pointers start at the same spot. Their angles, not their positions, carry the meaning.
    HeadingPointer = engine.Create<TArrow>(game, X + w - 35.0, Y + h - 5.0, 0, choice);
    DirectionPointer = engine.Create<TArrow>(game, X + w - 35.0, Y + h - 5.0, 1, choice);

    CarContact.fill(false);
    Heading = angle;
    Direction = angle;
    // The sprite's rotation is kept at Heading - 90 here and in every Move, so heading 90 draws
    // the picture unturned.
    Angle = static_cast<float>(Heading - 90.0);

    // The probes start 10 px below and above the centre. UpdateHitBox then moves them 20 px out
    // along their offsets of +90 and -90 degrees from the rotation.
    FrontProbe = engine.Create<TGroundPoint>(game, x, y - 10.0, 90.0, choice);
    RearProbe = engine.Create<TGroundPoint>(game, x, y + 10.0, -90.0, choice);
    LapArmed = true;
}

void TCar::LoadCarType() {
    Speed = 0;
    // An out-of-range car type leaves steering, acceleration, top speed and grip at their previous
    // values, which are zero after construction.
    if (CarType >= 0 && CarType < kCarSlots) {
        const TCarType& type = game_.catalogue.Cars[static_cast<size_t>(CarType)];
        SteerRate = type.Steering;
        Acceleration = type.Acceleration;
        MaxSpeed = type.MaxSpeed;
        Grip = type.Grip;
    }
    SlideFollow = 0.5;
    HandbrakeRate = 0.011;
    BrakeRate = 0.025;
    Thrust = 0;
    ThrustStopsAtRest = false;
    Friction = 0.005;
    SkidFriction = 0.008;
    MaxReverseSpeed = -2.0;
}

void TCar::SetThrust(double thrust, bool stopsAtRest) {
    Thrust = thrust;
    ThrustStopsAtRest = stopsAtRest;
}

void TCar::Accelerate() {
    // Speed above MaxSpeed is cut back at once. At exactly MaxSpeed the thrust is left as it was.
    if (Speed < MaxSpeed) SetThrust(Acceleration, false);
    if (Speed > MaxSpeed) Speed = MaxSpeed;
}

void TCar::BrakeOrReverse() {
    if (Speed > MaxReverseSpeed) SetThrust(-BrakeRate, false);
    if (Speed < MaxReverseSpeed) Speed = MaxReverseSpeed;
}

void TCar::SteerLeft() {
    PatternIndex = 1;
    // In reverse the heading turns the opposite way. Direction then follows in full when the gap
    // passes 70, at SlideFollow between 25 and 70 while skidding, and not at all below 25.
    if (Speed < 0) {
        Heading += SteerRate;
        const double d = Direction - Heading;
        if (d > kFullFollowGap) {
            Direction += SteerRate;
        } else if (d > kSlideGap) {
            Direction += SteerRate * SlideFollow;
            Skidding = true;
        }
    } else if (Speed > kLeftSteerMinSpeed) {
        Heading -= SteerRate;
        const double d = Direction - Heading;
        if (d > kFullFollowGap) {
            Direction -= SteerRate;
        } else if (d > kSlideGap) {
            Direction -= SteerRate * SlideFollow;
            Skidding = true;
        }
    }
}

void TCar::SteerRight() {
    PatternIndex = 2;
    // At exactly zero speed the sign is -1. ReadControls never steers at that speed because of its
    // 0.1 gate.
    const double sign = Speed > 0 ? 1.0 : -1.0;
    Heading += sign * SteerRate;
    const double d = Heading - Direction;
    if (d > kFullFollowGap) {
        Direction += sign * SteerRate;
    } else if (d > kSlideGap) {
        Direction += sign * SteerRate * SlideFollow;
        Skidding = true;
    }
}

void TCar::ReadControls() {
    if (ActionHeld(game_, RaceAction::Accelerate)) {
        Accelerate();
    } else if (ActionHeld(game_, RaceAction::Brake)) {
        BrakeOrReverse();
    }

    // Neither steering key does anything at |Speed| of 0.1 or below, and the wheel is shown
    // centred.
    const bool moving = std::abs(Speed) > kControlSteerMinSpeed;
    if (ActionHeld(game_, RaceAction::Right) && moving) {
        SteerRight();
    } else if (ActionHeld(game_, RaceAction::Left) && moving) {
        SteerLeft();
    } else {
        PatternIndex = 0;
    }

    if (ActionHeld(game_, RaceAction::Handbrake)) {
        Skidding = true;
        // The handbrake thrust opposes the motion and ends at rest. Within ±HandbrakeRate no new
        // thrust is set, but Skidding still becomes true.
        if (Speed > HandbrakeRate) {
            SetThrust(-HandbrakeRate, true);
        } else if (Speed < -HandbrakeRate) {
            SetThrust(HandbrakeRate, true);
        }
    }

    // Each action's release is taken every frame. Only a released pedal clears the thrust, so the
    // car then coasts; a released handbrake keeps its stopping thrust until ApplyThrust ends it at
    // rest.
    for (const RaceAction action :
         {RaceAction::Accelerate, RaceAction::Brake, RaceAction::Right, RaceAction::Left, RaceAction::Handbrake}) {
        if (!TakeActionRelease(game_, action)) continue;
        if (action == RaceAction::Accelerate || action == RaceAction::Brake) SetThrust(0, false);
    }
}

void TCar::BrakeGently() {
    const double rate = HandbrakeRate / 2.0;
    if (Speed > rate) {
        SetThrust(-rate, true);
    } else if (Speed < -rate) {
        SetThrust(rate, true);
    }
}

// Uses the rotation Angle, not Heading. Each corner lies at the inset half-diagonal in its
// direction, so the hit box is 3 px smaller than the picture on every side.
void TCar::UpdateHitBox() {
    const TPoint c = Centre();
    const double halfW = Width / 2.0 - kHitBoxInset;
    const double halfH = Height / 2.0 - kHitBoxInset;
    const double r = std::sqrt(halfW * halfW + halfH * halfH);
    const double rho = Angle;
    for (size_t k = 0; k < Corners.size(); ++k) {
        const double a = (rho + CornerAngles[k]) * kCarRadPerDeg;
        Corners[k] = {c.X + r * std::cos(a), c.Y + r * std::sin(a)};
    }
    for (TGroundPoint* probe : {FrontProbe, RearProbe}) {
        const double a = (rho + probe->AngleOffset) * kCarRadPerDeg;
        probe->X = static_cast<float>(c.X + kProbeDistance * std::cos(a));
        probe->Y = static_cast<float>(c.Y + kProbeDistance * std::sin(a));
    }
}

void TCar::ApplyGripRule() {
    // Full grip if either probe is on road. With both off, thrust has only 0.3 of its effect.
    GripFactor = (FrontProbe->OnRoad || RearProbe->OnRoad) ? kOnRoadGrip : kOffRoadGrip;
}

void TCar::ApplyThrust(double k) {
    const double before = Speed;
    Speed += Thrust * k * GripFactor;
    // A stopping thrust has done its work once the car is at rest: it must not start the car
    // rolling the other way, held key or not.
    const bool crossesZero = (before > 0 && Speed < 0) || (before < 0 && Speed > 0) || (before == 0 && Speed != 0);
    if (ThrustStopsAtRest && crossesZero) {
        Speed = 0;
        SetThrust(0, false);
    }
}

void TCar::ApplyFriction() {
    if (Speed == 0) return;
    // Takes 0.5% of the speed per call. While skidding a further 0.8% comes off, and the result is
    // kept at zero or above. Example: 4 → 3.98 → ≈ 3.948.
    Speed -= Speed * Friction;
    if (Skidding) {
        const double r = Speed - Speed * SkidFriction;
        Speed = r > 0 ? r : 0;
    }
}

void TCar::LeaveSkidMarks(int imageListChoice) {
    if (!Skidding || Speed <= kSkidMarkMinSpeed) return;
    // The timer runs only while skidding above speed 2. Starting from 0 it drops a pair of puffs
    // on the first such call, then every fifth one after that.
    if (SkidMarkTimer % kSkidMarkEvery == 0) {
        const TPoint c = Centre();
        for (const double markAngle : SkidMarkAngles) {
            const double a = (Angle + markAngle) * kCarRadPerDeg;
            Engine().Create<TDim>(game_, world_, c.X + SkidMarkRadius * std::cos(a), c.Y + SkidMarkRadius * std::sin(a),
                                  imageListChoice);
        }
        SkidMarkTimer = 0;
    }
    ++SkidMarkTimer;
}

void TCar::FollowHeading() {
    if (Skidding) return;
    const double gap = std::abs(Direction - Heading);
    // Beyond a 5-degree gap the step is SteerRate * Grip. With SteerRate 3 and Grip 0.8, Direction
    // 100 moves to 97.6 towards Heading 90. Closer than that the step is a fixed 1.1.
    const double step = gap > kGripGap ? SteerRate * Grip : kCloseFollowStep;
    if (Direction > Heading) {
        Direction -= step;
    } else if (Direction < Heading) {
        Direction += step;
    }
}

void TCar::ResetSkid() {
    if (Speed < kSkidEndSpeed || Speed > kSkidEndSpeed || std::abs(Heading - Direction) < kSkidEndSpeed)
        Skidding = false;
}

}  // namespace zb
