/*
 * Builds a ground paint sprite from a kind index into a table of picture names and tile counts,
 * centres it on the given point, and then moves it each frame by the player's scroll like the rest
 * of the track.
 */
#include "actors/TRoadPaint.h"

#include <array>
#include <string_view>

#include "actors/SpriteTags.h"
#include "actors/WorldScroll.h"
#include "shell/Game.h"

namespace zb {

namespace {

struct PaintLook {
    std::string_view picture;
    int patterns;  // a random tile below this; 1 means always tile 0
};

constexpr std::array<PaintLook, 7> kPaintLooks{{
    {"inplace", 1},
    {"startline", 1},
    {"threeflowers", 4},
    {"monoflower", 9},
    {"rom", 5},
    {"romhor", 5},
    {"romver", 5},
}};

}  // namespace

TRoadPaint::TRoadPaint(SpriteEngine& engine, Game& game, RaceWorld& world, float x, float y, double angle, int kind)
    : Sprite(engine), game_(game), world_(world) {
    Tag = tag::RoadPaint;
    // A kind outside 0..6 sets no image or tile, but the rest of the setup still runs.
    if (kind >= 0 && kind < static_cast<int>(kPaintLooks.size())) {
        const PaintLook& look = kPaintLooks[static_cast<size_t>(kind)];
        SetImage(game.GameImageList.find(look.picture));
        // Looks with one pattern skip the random draw, so kinds 0 and 1 use no random number;
        // monoflower, for example, draws one of tiles 0..8.
        SetPatternIndex(look.patterns > 1 ? game.random.Below(look.patterns) : 0);
    }
    RotCenterX = 0.5f;
    RotCenterY = 0.5f;
    // Centring needs the image size, so it has to come after SetImage.
    X = x - static_cast<float>(Width) / 2.0f;
    Y = y - static_cast<float>(Height) / 2.0f;
    SetZ(29);
    Angle = static_cast<float>(angle);
}

void TRoadPaint::Move() { ScrollWithWorld(*this, world_); }

}  // namespace zb
