/*
 * Builds a menu sprite in the given engine from a named picture in the game's image list, with
 * position, depth, alpha and visibility set.
 */
#include "menus/TMenuScreen.h"

#include "shell/Game.h"

namespace zb {

TMenuScreen::TMenuScreen(SpriteEngine& engine, Game& game, float x, float y, int z, std::string_view picture,
                         std::string_view spriteName, int alpha, bool visible)
    : Sprite(engine) {
    X = x;
    Y = y;
    SetZ(z);
    SetImage(game.OmegaImageList1.find(picture));
    // The cast to uint8_t takes alpha modulo 256.
    Alpha = static_cast<uint8_t>(alpha);
    Visible = visible;
    Name = spriteName;
}

}  // namespace zb
