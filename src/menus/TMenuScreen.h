#pragma once
// A full-screen or panel picture of a menu page, taken from the menu pictures.
#include <string_view>

#include "platform/Sprite.h"

namespace zb {

struct Game;

class TMenuScreen : public Sprite {
public:
    TMenuScreen(SpriteEngine& engine, Game& game, float x, float y, int z, std::string_view picture,
                std::string_view spriteName, int alpha, bool visible = true);
};

}  // namespace zb
