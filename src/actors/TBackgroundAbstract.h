#pragma once
// A sprite that covers the whole screen with one picture repeated as tiles and scrolls with
// the world. It wraps itself so that the tiling always reaches the screen's edges.
#include <string_view>

#include "platform/Sprite.h"

namespace zb {

struct Game;
struct RaceWorld;

class TBackgroundAbstract : public Sprite {
public:
    TBackgroundAbstract(SpriteEngine& engine, Game& game, RaceWorld& world) : Sprite(engine), game_(game), world_(world) {}

    // Takes the picture's whole size (not its tile size) as the repeat step.
    void InitBackground(std::string_view pictureName, int z, float x, float y);

    void Move() override;
    // Ignores the visible flag, colour and alpha: the ground is always drawn plainly.
    void Draw(Canvas& canvas) override;

    int TileColumns = 0;  // columns beyond the first; one extra covers the wrap
    int TileRows = 0;

protected:
    Game& game_;
    RaceWorld& world_;
};

}  // namespace zb
