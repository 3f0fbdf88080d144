#pragma once
// What a track source may place beside the road, with the sizes the race pictures have.
#include <string_view>

namespace zb::tracks {

struct SceneryKind {
    std::string_view name;
    int fileKind;   // record kind in the track file
    int param2;     // obstacle kind (record Param2), 0 for paints
    int width, height;
    bool obstacle;
};

// Nothing when the name is not scenery.
const SceneryKind* FindScenery(std::string_view name);
// The obstacle with record Param2 `kind`, or nothing.
const SceneryKind* FindObstacle(int kind);

}  // namespace zb::tracks
