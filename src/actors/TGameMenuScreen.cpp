/*
 * Sets up a still in-race page picture from the race pictures, taking its position, depth,
 * transparency, visibility and name as given.
 */
#include "actors/TGameMenuScreen.h"

#include "shell/Game.h"

namespace zb {

TGameMenuScreen::TGameMenuScreen(SpriteEngine& engine, Game& game, float x, float y, int z,
                                 std::string_view picture, std::string_view name, uint8_t alpha, bool visible)
    : Sprite(engine) {
    X = x;
    Y = y;
    SetZ(z);
    SetImage(game.GameImageList.find(picture));
    Alpha = alpha;
    Visible = visible;
    Name = name;
}

}  // namespace zb
