#pragma once
// How far a car has come along the path, and the places that follow from it.
#include "track/Geometry.h"
#include "track/RaceWorld.h"

namespace zb {

// Distance along the path (tenths of a pixel) of the foot of the perpendicular from `centre`
// onto the segment that starts at its nearest path point; negative offset when the car lies
// behind that point. Needs PathCount >= 1.
double LapDistanceAt(const RaceWorld& world, TPoint centre);

// Progress through the whole race: the lap before the first crossing counts as lap 0.
double RaceProgress(const RaceWorld& world, int lap, double lapDistance);

// Places from the progress tables; only strictly greater progress counts, so equal
// progress shares the better place.
int PlayerRacePosition(const RaceWorld& world);
int EnemyRacePosition(const RaceWorld& world, int number);

}  // namespace zb
