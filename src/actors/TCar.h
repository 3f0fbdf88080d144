#pragma once
// Common body of every car: picture, physics constants from the car catalogue, speed,
// heading and travel direction, rotated hit box, ground probes, skid marks, lap counters
// and race clock, plus the pedal and steering operations both drivers use.
#include <array>
#include <string>

#include "platform/Sprite.h"
#include "track/Geometry.h"

namespace zb {

struct Game;
struct RaceWorld;
class TArrow;
class TGroundPoint;

constexpr int kCarZ = 50;

class TCar : public Sprite {
public:
    // (x, y) is the car's centre; angle is its heading in degrees (0 along +X, clockwise).
    TCar(SpriteEngine& engine, Game& game, RaceWorld& world, double x, double y, int carType, std::string name, double angle,
         bool demonstration);

    void LoadCarType();

    // Pedals and steering (one call per frame and control).
    void Accelerate();
    void BrakeOrReverse();
    void SteerLeft();
    void SteerRight();
    // The player's keys from the game's key tables.
    void ReadControls();
    // Slows the car towards rest at half the handbrake rate (a computer car off the wheel).
    void BrakeGently();

    // Corners and probe points from the current position and rotation angle.
    void UpdateHitBox();

    // Physics steps; each Move runs them in its own order.
    void ApplyGripRule();                  // GripFactor from the probes
    void ApplyThrust(double k);            // Speed += Thrust * k * GripFactor
    void ApplyFriction();
    void LeaveSkidMarks(int imageListChoice);
    void FollowHeading();                  // Direction towards Heading unless skidding
    void ResetSkid();

    TPoint Centre() const { return {X + Width / 2.0, Y + Height / 2.0}; }

    double SteerRate = 0;
    double Grip = 0;
    double SlideFollow = 0.5;
    double HandbrakeRate = 0.011;
    double Speed = 0;
    double MaxSpeed = 0;
    double MaxReverseSpeed = -2.0;
    double Acceleration = 0;
    double BrakeRate = 0.025;
    double Thrust = 0;
    double Heading = 0;
    double Direction = 0;
    double Friction = 0.005;
    double SkidFriction = 0.008;
    bool Skidding = false;
    TArrow* HeadingPointer = nullptr;
    TArrow* DirectionPointer = nullptr;
    int SkidMarkTimer = 0;
    TQuad Corners{};
    std::array<double, 4> CornerAngles{};
    std::array<bool, 9> CarContact{};
    TGroundPoint* FrontProbe = nullptr;
    TGroundPoint* RearProbe = nullptr;
    double GripFactor = 1.0;
    int Lap = 0;
    double LapDistance = 0;
    int RacePosition = 0;
    int RaceMinutes = 0, RaceSeconds = 0, RaceHundredths = 0;
    int CarType = 0;
    bool LapArmed = true;
    double SkidMarkRadius = 0;
    std::array<double, 2> SkidMarkAngles{};
    bool DemoMode = false;

    // Thrust set by the handbrake or the gentle stop: it brings the car to rest and ends
    // there instead of carrying it through zero (see ApplyThrust).
    bool ThrustStopsAtRest = false;

protected:
    void SetThrust(double thrust, bool stopsAtRest);

    Game& game_;
    RaceWorld& world_;
};

}  // namespace zb
