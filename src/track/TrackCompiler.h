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
//   laps N                laps of a race (1..20); a player's own track only, the catalogue
//   opponents N           and computer cars (1..7) give both for the game's own tracks
//
// A source is bounded so that a hostile file cannot hang the reader or exhaust memory: at
// most kMaxTrackSourceBytes, a grid of kMaxGridSide cells a side, kMaxSceneryLines placed
// scenery lines, and no more records than a track file may hold.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "track/TrackFile.h"

namespace zb::tracks {

constexpr std::size_t kMaxTrackSourceBytes = 64 * 1024;
constexpr int kMaxGridSide = 64;
constexpr int kMaxSceneryLines = 1024;

// The records of a compiled source, or why it could not be compiled. Whether the track can be
// raced is a separate check (FindTrackFault).
struct CompiledTrack {
    std::vector<TTrackItem> items;
    int laps = 0;       // as the source gives them; 0 when it does not
    int opponents = 0;
    std::string error;  // "SOURCE:LINE: message"; empty when compiled
    int errorLine = 0;  // 0 when the fault is the file's, not a line's
    bool ok() const { return error.empty(); }
};

CompiledTrack CompileTrack(std::string_view text, std::string_view sourceName, TrackUse use);

// Reads and compiles a source file; a file over kMaxTrackSourceBytes, a folder or a device is
// refused before it is read. Faults name the file as `sourceName`.
CompiledTrack CompileTrackFile(const std::filesystem::path& file, std::string_view sourceName, TrackUse use);

}  // namespace zb::tracks
