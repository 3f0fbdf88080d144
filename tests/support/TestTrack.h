#pragma once
// A small race world built in code: a 1600 x 1000 rectangle of road with 26 path points
// driven clockwise from the middle of the top edge, four marked points (2 and 3 on the far
// side), start slots behind the finish line, and an invisible player's car parked inside the
// rectangle, off the road.
#include "actors/TFinishLine.h"
#include "shell/Game.h"
#include "track/RaceWorld.h"

namespace zb::test {

struct TestTrackOptions {
    int cars = 7;
    int laps = 3;
    bool demonstration = false;  // menu pictures, Driving at once, not on the race screen
    bool road = true;            // lay road sprites under the path
};

struct TestTrack {
    TFinishLine* finishLine = nullptr;  // across the road at path point 1
};

// Builds the world into an empty game and world: path (sorted by PreparePath), road, player, cars.
// Cars drive at once; car types come from game.random.
TestTrack BuildRectangleTrack(Game& game, RaceWorld& world, const TestTrackOptions& options = {});

// One frame as the race frame runs it: move (the finish line counts laps), scroll the path,
// purge.
void RunFrame(Game& game, RaceWorld& world);

}  // namespace zb::test
