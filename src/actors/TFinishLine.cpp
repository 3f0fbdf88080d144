#include "actors/TFinishLine.h"

#include "actors/SpriteTags.h"
#include "actors/TEnemyCar.h"
#include "actors/TPlayer.h"
#include "actors/WorldScroll.h"
#include "shell/Game.h"
#include "track/RaceTimes.h"

namespace zb {

TFinishLine::TFinishLine(SpriteEngine& engine, Game& game, RaceWorld& world, double x, double y, double angle)
    : Sprite(engine), game_(game), world_(world) {
    Tag = tag::FinishLine;
    SetImage(game.GameImageList.find("fline"));
    SetPatternIndex(0);
    RotCenterX = 0.5f;
    RotCenterY = 0.5f;
    X = static_cast<float>(x);
    Y = static_cast<float>(y - Height / 2.0);
    SetZ(60);
    Angle = static_cast<float>(angle);
    Visible = false;
    CornerAngles = CornerAnglesFor(Width, Height);
}

void TFinishLine::Move() {
    ScrollWithWorld(*this, world_);
    Corners = RectCorners(*this, Angle, CornerAngles, directions_);
    CountLaps();
}

void TFinishLine::CountLaps() {
    RaceWorld& world = world_;
    for (int i = 0; i < world.EnemyCount; ++i) CountComputerLap(*world.EnemyCars[static_cast<size_t>(i)]);
    if (world.Player != nullptr) CountPlayerLap();
}

// A computer car's lap counts once it has passed every mark from 2 up; it is never disarmed.
void TFinishLine::CountComputerLap(TEnemyCar& car) {
    const RaceWorld& world = world_;
    if (!car.LapArmed || !QuadsOverlap(Corners, car.Corners)) return;
    for (int k = 2; k < world.MarkedPointCount; ++k)
        if (!car.MarksPassed[static_cast<size_t>(k)]) return;
    if (car.Lap == world.LapCount) {
        WriteResult(car.Number, car.RaceHundredths, car.RaceSeconds, car.RaceMinutes);
        ++car.Lap;
        ++world_.NextPlace;
        car.Driving = false;
        return;
    }
    ++car.Lap;
    for (int k = 2; k < world.MarkedPointCount; ++k) car.MarksPassed[static_cast<size_t>(k)] = false;
}

// The player's lap counts only when the check lines were touched in order (the next one is
// then line 0 again, or line 1 if line 0 was already touched). Any crossing disarms.
void TFinishLine::CountPlayerLap() {
    RaceWorld& world = world_;
    TPlayer& player = *world.Player;
    if (!player.LapArmed || !QuadsOverlap(Corners, player.Corners)) return;
    player.LapArmed = false;
    if (player.NextCheckLine != 0 && player.NextCheckLine != 1) return;
    if (player.Lap == 0) {
        player.LapClockRunning = true;
    } else {
        if (!IsNotFaster(player.LapTime, player.BestLap)) player.BestLap = player.LapTime;
        player.LapTime = TRaceTime{0, 0, 0};
    }
    if (player.Lap == world.LapCount) {
        WriteResult(kPlayerCarId, player.RaceHundredths, player.RaceSeconds, player.RaceMinutes);
        player.FinishPlace = world.NextPlace;
        ++world.NextPlace;
        player.ControlsEnabled = false;
        world.PlayerFinished = true;
        player.PositionTracking = false;
        world.FinishDelay = 0;
        return;
    }
    ++player.Lap;
}

// Nine computer cars and the player could finish, but the table holds eight places: a later
// finisher still stops, it just gets no row.
void TFinishLine::WriteResult(int carId, int hundredths, int seconds, int minutes) {
    RaceWorld& world = world_;
    if (world.NextPlace < 1 || world.NextPlace > kMaxResults) return;
    world.Results[static_cast<size_t>(world.NextPlace)] = TRaceResult{carId, hundredths, seconds, minutes};
}

}  // namespace zb
