#pragma once
// What a track source may place beside the road, with the sizes the race pictures have.
#include <string_view>
#include <vector>

namespace zb::tracks {

struct SceneryKind {
    std::string_view name;
    int fileKind;   // record kind in the track file
    int param2;     // obstacle kind (record Param2), 0 for paints
    int width, height;
    bool obstacle;
};

// A track's character: what grows and stands in the grass along its road. The compiler fills
// the grass next to the road from these lists.
struct SceneryStyle {
    std::string_view name;
    std::vector<const SceneryKind*> obstacles;  // repeats weigh the choice
    std::vector<const SceneryKind*> paints;
};

// Nothing when the name is not a style.
const SceneryStyle* FindStyle(std::string_view name);
std::string_view StyleNames();

// Nothing when the name is not scenery.
const SceneryKind* FindScenery(std::string_view name);
// The obstacle with record Param2 `kind`, or nothing.
const SceneryKind* FindObstacle(int kind);

}  // namespace zb::tracks
