#pragma once
// A computer-driven car: aims at the next path point, brakes for sharp bends, swerves round
// obstacles and other cars, and validates its laps by the marked path points it reaches.
#include <array>

#include "actors/TCar.h"
#include "shell/Preferences.h"
#include "track/RaceWorld.h"

namespace zb {

struct TLookAheadPoint {
    double X = 0, Y = 0;
    double Distance = 0;  // from the car centre
    double Angle = 0;     // relative to the rotation angle, degrees
    bool Blocked = false; // set by obstacles, cleared by the driver
};

// How hard a computer driver pushes: its thrust factor, its top speed as a share of its car
// type's, and how fast it still goes into a sharp bend or towards an obstacle before it brakes.
// Normal is the game's classic driving; no level looks at where the player is.
struct DrivingStyle {
    double thrust = 1.2;
    double topSpeed = 1.0;       // share of the car type's top speed
    double bendSpeed = 2.0;      // brakes for a sharp bend above this plus the bend angle's cosine
    double obstacleSpeed = 4.0;  // brakes for an obstacle ahead above this
};
DrivingStyle DrivingStyleFor(Difficulty difficulty);

class TEnemyCar : public TCar {
public:
    TEnemyCar(SpriteEngine& engine, Game& game, RaceWorld& world, double x, double y, int carType, std::string name, int number,
              double angle, bool demonstration);

    // What the driver does this frame, in this order: open the throttle, brake (for a bend, or
    // for an obstacle after the throttle was opened), centre the wheel, steer.
    struct DriveChoice {
        bool accelerate = false, brake = false, centreWheel = false, left = false, right = false;
    };

    void Move() override;
    // Drives in this style from now on; its top speed becomes the style's share of its type's.
    void TakeStyle(const DrivingStyle& style);
    // Chooses the controls for this frame and works them.
    void Drive();
    // The driver's choice for this frame. It works no control; its memory (target point and
    // bearing, marks, avoidance, obstacle warnings) moves on. The autopilot also asks it how to
    // drive the player's car.
    DriveChoice ChooseControls();
    void AvoidCars();
    void CheckCarContacts();
    void BounceOffCar(int i);  // -1: the player's car
    void InitLookAhead();
    void UpdateLookAhead();
    void UpdateProgress();
    void UpdatePosition();
    // Heading, direction and target pointers to (X + w, Y + h - 5).
    void PlacePointers();

    DrivingStyle Style;
    int Number = 0;
    int TargetPoint = 1;
    TArrow* TargetPointer = nullptr;
    bool TouchingPlayer = false;
    std::array<TLookAheadPoint, 3> LookAhead{};
    bool AvoidRight = false, AvoidLeft = false;
    bool Driving = false;
    std::array<bool, kMaxMark + 1> MarksPassed{};  // indexed by Mark, 1..303 used

    // Unit vector from the target to the car, kept for frames where it is not recomputed.
    TPoint TargetDirection{};
    bool TargetDirectionSet = false;
};

}  // namespace zb
