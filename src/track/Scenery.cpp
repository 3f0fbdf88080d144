/*
 * Holds the fixed table of placeable scenery kinds and four scenery styles built from it, with
 * lookups by name and by obstacle number. The styles are built once, on first use, by resolving
 * each listed name through FindScenery, so a style's lists point into the table. A name repeated
 * in a list makes that kind come up more often, because the compiler picks by index.
 */
#include "track/Scenery.h"

#include <array>
#include <initializer_list>

#include "track/TrackFile.h"

namespace zb::tracks {
namespace {

// Obstacles share the obstacle record kind and differ by Param2, numbered 1 to 11. Paints have
// their own record kinds, 50 to 54, and Param2 0. Width and height are in pixels and give the
// compiler its clearance radii.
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

// Keeps the order of the names given and any repeats.
std::vector<const SceneryKind*> Kinds(std::initializer_list<std::string_view> names) {
    std::vector<const SceneryKind*> kinds;
    for (std::string_view name : names) kinds.push_back(FindScenery(name));
    return kinds;
}

const std::vector<SceneryStyle>& Styles() {
    // A function-local static, so the name lookups run once, on the first call, after kScenery
    // exists.
    static const std::vector<SceneryStyle> styles = {
        {"forest", Kinds({"elka1", "elka2", "elka1", "tree3", "elka2", "tree1", "elka1", "tree2"}),
         Kinds({"monoflower", "threeflowers"})},
        {"village", Kinds({"house", "tree1", "tree2", "house", "tree4", "horwall", "tree3", "vertwall"}),
         Kinds({"threeflowers", "rom", "monoflower", "romhor"})},
        {"rocks", Kinds({"rock1", "rock1", "ark", "elka2", "rock1", "tree4", "rock1", "ark"}),
         Kinds({"rom", "romver", "monoflower"})},
        {"fields", Kinds({"tree4", "tree2", "tree1", "tree4"}),
         Kinds({"threeflowers", "monoflower", "threeflowers", "rom", "romhor", "monoflower"})},
    };
    return styles;
}

}  // namespace

const SceneryStyle* FindStyle(std::string_view name) {
    for (const SceneryStyle& style : Styles())
        if (style.name == name) return &style;
    return nullptr;
}

// Must match the names in Styles, because the compiler quotes this text when it refuses a style.
std::string_view StyleNames() { return "forest, village, rocks or fields"; }

const SceneryKind* FindScenery(std::string_view name) {
    for (const SceneryKind& kind : kScenery)
        if (kind.name == name) return &kind;
    return nullptr;
}

// Paints are skipped by the obstacle flag, so their Param2 of 0 never matches.
const SceneryKind* FindObstacle(int kind) {
    for (const SceneryKind& scenery : kScenery)
        if (scenery.obstacle && scenery.param2 == kind) return &scenery;
    return nullptr;
}

}  // namespace zb::tracks
