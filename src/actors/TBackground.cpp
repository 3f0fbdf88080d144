/*
 * Makes the grass ground at depth 0 with its origin at the screen's top-left, full alpha, white
 * tint and no scaling. Its Background tag lets the world shift move it.
 */
#include "actors/TBackground.h"

#include "actors/SpriteTags.h"

namespace zb {

TBackground::TBackground(SpriteEngine& engine, Game& game, RaceWorld& world) : TBackgroundAbstract(engine, game, world) {
    Tag = tag::Background;
    InitBackground("grass", 0, 0.0f, 0.0f);
    Alpha = 255;
    Red = Green = Blue = 255;
    ScaleX = ScaleY = 1.0f;
}

}  // namespace zb
