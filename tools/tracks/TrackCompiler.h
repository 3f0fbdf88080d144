#pragma once
// Turns a track source (a grid of road cells plus a few declarative lines) into the records
// of a track file. The lap, its path points and marks, the check lines, the start grid and
// the start and finish lines are derived from the grid; the source adds the scenery.
//
// Source lines ('#' starts a comment):
//   grid ... end          rows of cells: '.' or ' ' grass, '-' and '|' straights,
//                         'F' 'J' '7' 'L' bends named after the corner they draw
//   start COL ROW DIR     the cell of the start line and the way the race runs
//                         (right, left, up or down); that cell and the ones the grid
//                         needs behind it are straights
//   origin X Y            pixel position of the grid's top-left corner (default 0 0)
//   marks N               marked path points for the computer drivers (default lap/4, 3..8)
//   checklines N          check lines round the lap (default 4)
//   scenery STYLE         fills the grass along the road with the style's scenery
//                         (forest, village, rocks, fields), clear of the road, the start
//                         grid and the run-off straight ahead of the finish line
//   NAME COL ROW          scenery at a position in cells (tree1..tree4, elka1, elka2,
//                         house, rock1, ark, horwall, vertwall; paints threeflowers,
//                         monoflower, rom, romhor, romver)
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "track/TrackFile.h"

namespace zb::tracks {

class TrackSourceError : public std::runtime_error {
public:
    TrackSourceError(std::string source, int line, const std::string& message)
        : std::runtime_error(source + ":" + std::to_string(line) + ": " + message), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// A race track must be finishable with `opponents` computer cars; the demonstration needs
// its path and four start slots on the 800x600 screen.
std::vector<TTrackItem> CompileTrack(std::string_view text, std::string_view sourceName, TrackUse use,
                                     int opponents);

}  // namespace zb::tracks
