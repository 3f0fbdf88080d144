#pragma once
// The player's car. Its sprite stays where it was created; each frame it works out how far
// the world must move the other way (ScrollX/Y, PushX/Y) and every world object follows.
#include "actors/TCar.h"
#include "track/RaceTime.h"

namespace zb {

class TPlayer : public TCar {
public:
    TPlayer(SpriteEngine& engine, Game& game, RaceWorld& world, double x, double y, int carType, std::string name, double angle,
            bool demonstration);

    void Move() override;
    void CheckCarContacts();
    void BounceOffCar(int i);
    void UpdateProgress();
    void UpdatePosition();
    // Controls off: no thrust, 0.011 per frame towards rest.
    void Coast();

    double PushX = 0, PushY = 0;
    double ScrollX = 0, ScrollY = 0;
    bool ControlsEnabled = false;
    int NextCheckLine = 0;
    double CheckTargetX = 0, CheckTargetY = 0;
    TRaceTime LapTime{0, 0, 0};
    TRaceTime BestLap = kNoTime;
    bool LapClockRunning = false;
    bool PositionTracking = true;
    int FinishPlace = 0;
};

}  // namespace zb
