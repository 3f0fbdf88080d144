/*
 * Holds the fixed table of scenery that a track source may name, with each kind's record kind,
 * obstacle number and picture size, and finds entries by name or by obstacle number. Both lookups
 * search the table in order and return a pointer into the static table, or null.
 */
#include "Scenery.h"

#include <array>

#include "track/TrackFile.h"

namespace zb::tracks {
namespace {

// The obstacles all share trackkind::Obstacle and differ by param2 from 1 to 11. The paints use
// their own record kinds 50 to 54 with param2 0.
constexpr std::array<SceneryKind, 16> kScenery{{
    {"tree1", trackkind::Obstacle, 1, 72, 72, true},
    {"tree2", trackkind::Obstacle, 2, 64, 64, true},
    {"tree3", trackkind::Obstacle, 3, 80, 80, true},
    {"tree4", trackkind::Obstacle, 4, 56, 56, true},
    {"house", trackkind::Obstacle, 5, 112, 96, true},
    {"elka1", trackkind::Obstacle, 6, 64, 64, true},
    {"elka2", trackkind::Obstacle, 7, 56, 56, true},
    {"rock1", trackkind::Obstacle, 8, 44, 36, true},
    {"ark", trackkind::Obstacle, 9, 96, 48, true},
    {"horwall", trackkind::Obstacle, 10, 128, 24, true},
    {"vertwall", trackkind::Obstacle, 11, 24, 128, true},
    {"threeflowers", 50, 0, 48, 48, false},
    {"monoflower", 51, 0, 24, 24, false},
    {"rom", 52, 0, 40, 40, false},
    {"romhor", 53, 0, 64, 24, false},
    {"romver", 54, 0, 24, 64, false},
}};

}  // namespace

const SceneryKind* FindScenery(std::string_view name) {
    for (const SceneryKind& kind : kScenery)
        if (kind.name == name) return &kind;
    return nullptr;
}

const SceneryKind* FindObstacle(int kind) {
    for (const SceneryKind& scenery : kScenery)
        if (scenery.obstacle && scenery.param2 == kind) return &scenery;
    return nullptr;
}

}  // namespace zb::tracks
