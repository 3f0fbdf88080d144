#pragma once
// The path the computer drivers follow and the progress measure runs along.
#include "track/RaceWorld.h"

namespace zb {

// Sorts the path points by Order (selection sort: the first of equal values wins) and
// computes PathDistance in tenths of a pixel.
void PreparePath(RaceWorld& world);

}  // namespace zb
