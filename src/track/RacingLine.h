#pragma once
// The line the computer drivers follow round a lap. A computer driver steers at the next path
// point, brakes only when that point lies far off its heading, and turns its travel direction
// slowly (a fast car needs a radius of several hundred pixels). On the road's middle line it
// runs wide out of every bend. So the path follows the smoothest line the road's width allows:
// in from the outside, through the inside of the bend, out to the outside again.
#include <vector>

#include "track/RoadCells.h"

namespace zb::tracks {

struct LineSample {
    Vec at;      // on the road's middle line
    Vec across;  // unit vector at right angles to the middle line
};

// Moves each sample along its `across` by at most `reach` so that the line through them bends as
// little as it can; the samples form a closed loop.
std::vector<Vec> SmoothestLine(const std::vector<LineSample>& middle, double reach);

// A driver aiming ahead of itself cuts inside the line it follows, the more the tighter the
// bend. Moves each point of `line` (a closed line through the `middle` samples) out of its bend
// by `allowance` times how far the line bows there, and no further than `reach` from the middle.
std::vector<Vec> AllowForCutting(const std::vector<LineSample>& middle, const std::vector<Vec>& line, double allowance,
                                 double reach);

// Picks `count` points of a closed line at even distances along it, the first at `line[0]`.
std::vector<Vec> EvenlySpaced(const std::vector<Vec>& line, int count);

}  // namespace zb::tracks
