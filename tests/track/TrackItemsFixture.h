#pragma once
// A small race track as records: four path points with marks 1..4, slots 1..9, three check
// lines and one finish line. Tests break one thing at a time.
#include <vector>

#include "track/TrackFile.h"

namespace zb::testing {

inline std::vector<TTrackItem> FinishableTrackItems() {
    using namespace trackkind;
    std::vector<TTrackItem> items{
        {0, 0, 1, 0, 0},
        {0, 0, StartLinePaint, 90, 0},
        {100, 0, FinishLine, 90, 0},
        {100, 300, CheckLine, 0, 0},
        {400, 300, CheckLine, 0, 1},
        {400, 0, CheckLine, 0, 2},
    };
    const int path[4][2] = {{100, 100}, {100, 400}, {400, 400}, {400, 100}};
    for (int i = 0; i < 4; ++i) items.push_back({path[i][1], path[i][0], PathPoint, i + 1, i + 1});
    for (int slot = 1; slot <= 9; ++slot) items.push_back({100, -40 * slot, StartSlot, 0, slot});
    return items;
}

}  // namespace zb::testing
