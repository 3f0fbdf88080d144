/*
 * Creates a road tile sprite whose picture and tile are looked up by kind, places it by its
 * top-left corner, and then scrolls it with the world each frame.
 */
#include "actors/TRoadPart.h"

#include <array>
#include <string_view>

#include "actors/SpriteTags.h"
#include "actors/WorldScroll.h"
#include "shell/Game.h"

namespace zb {

namespace {

struct RoadLook {
    int kind;
    std::string_view picture;
    int pattern;
};

// Bends: tile 0 joins right and bottom, 1 left and bottom, 2 left and top, 3 top and right.
constexpr std::array<RoadLook, 6> kRoadLooks{{
    {1, "roadstr", 0},
    {2, "roadstrvert", 0},
    {11, "roadroters", 3},
    {12, "roadroters", 2},
    {13, "roadroters", 1},
    {14, "roadroters", 0},
}};

}  // namespace

TRoadPart::TRoadPart(SpriteEngine& engine, Game& game, RaceWorld& world, float x, float y, int kind)
    : Sprite(engine), game_(game), world_(world) {
    Tag = tag::RoadPart;
    X = x;
    Y = y;
    SetZ(20);
    // The whole table is scanned and each matching row is applied; kind 11, for example, gets
    // roadroters tile 3, and a kind with no row gets no image.
    for (const RoadLook& look : kRoadLooks) {
        if (look.kind != kind) continue;
        SetImage(game.GameImageList.find(look.picture));
        SetPatternIndex(look.pattern);
    }
    Angle = 0.0f;
}

void TRoadPart::Move() { ScrollWithWorld(*this, world_); }

}  // namespace zb
