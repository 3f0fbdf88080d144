#pragma once
// A small race world built in code: a 1600 x 1000 rectangle of road with 26 path points
// driven clockwise from the middle of the top edge, four marked points, start slots behind
// the start line, and an invisible player's car parked inside the rectangle. Lap counting
// follows the finish line's rules for computer cars, for worlds without a finish line sprite.
#include "shell/Game.h"
#include "track/Geometry.h"

namespace zb::test {

struct TestTrackOptions {
    int cars = 7;
    int laps = 3;
    bool demonstration = false;  // menu pictures, Driving at once, not on the race screen
    bool road = true;            // lay road sprites under the path
};

struct TestTrack {
    TQuad finishLine;  // across the road at path point 1
};

// Builds the world into an empty game: path (sorted by PreparePath), road, player, cars.
// Cars drive at once; car types come from game.random.
TestTrack BuildRectangleTrack(Game& game, const TestTrackOptions& options = {});

// One crossing check of every computer car against the finish quad.
void CountComputerLaps(Game& game, const TQuad& finishLine);

// One frame as the race frame runs it: move, scroll the path, count laps, purge.
void RunFrame(Game& game, const TestTrack& track);

}  // namespace zb::test
