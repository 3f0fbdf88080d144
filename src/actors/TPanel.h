#pragma once
// A fixed dashboard picture: the speedometer dial (kind 0), the radar (1), the top panel (2).
#include "platform/Sprite.h"

namespace zb {

struct Game;
struct RaceWorld;

class TPanel : public Sprite {
public:
    static constexpr int kSpeedometer = 0;
    static constexpr int kRadar = 1;
    static constexpr int kTopPanel = 2;

    // (x, y) is the top-left corner, in screen pixels; it never scrolls.
    TPanel(SpriteEngine& engine, Game& game, RaceWorld& world, double x, double y, int kind);

    // The dial shows its reverse scale (tile 1) while the player's car reverses.
    void Move() override;

    int Kind = kSpeedometer;

private:
    Game& game_;
    RaceWorld& world_;
};

}  // namespace zb
