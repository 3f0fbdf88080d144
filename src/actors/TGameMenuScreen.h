#pragma once
// A picture of the in-race pages (results, pause, exit question), taken from the race pictures.
#include <string_view>

#include "platform/Sprite.h"

namespace zb {

struct Game;

class TGameMenuScreen : public Sprite {
public:
    TGameMenuScreen(SpriteEngine& engine, Game& game, float x, float y, int z, std::string_view picture,
                    std::string_view name, uint8_t alpha, bool visible);
};

}  // namespace zb
