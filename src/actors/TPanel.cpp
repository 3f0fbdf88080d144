/*
 * Sets up a dashboard picture from a table of looks chosen by kind, and on each frame switches the
 * speedometer dial between its forward and reverse tiles from the player's speed.
 */
#include "actors/TPanel.h"

#include <array>
#include <string_view>

#include "actors/TPlayer.h"
#include "shell/Game.h"
#include "track/RaceWorld.h"

namespace zb {

namespace {

struct PanelLook {
    std::string_view picture;
    uint8_t alpha;
    int z;
};

// Indexed by kind: picture name, transparency and depth. The radar is partly see-through.
constexpr std::array<PanelLook, 3> kPanelLooks{{
    {"speeder", 255, 480},
    {"radar", 150, 520},
    {"panel", 255, 520},
}};

}  // namespace

TPanel::TPanel(SpriteEngine& engine, Game& game, RaceWorld& world, double x, double y, int kind) : Sprite(engine), game_(game), world_(world) {
    Kind = kind;
    // A kind outside 0..2 gets no picture, transparency, depth or name.
    if (kind >= 0 && kind < static_cast<int>(kPanelLooks.size())) {
        const PanelLook& look = kPanelLooks[static_cast<size_t>(kind)];
        SetImage(game.GameImageList.find(look.picture));
        Alpha = look.alpha;
        SetZ(look.z);
        Name = look.picture;
    }
    X = static_cast<float>(x);
    Y = static_cast<float>(y);
    Visible = true;
}

void TPanel::Move() {
    const TPlayer* player = world_.Player;
    if (Kind != kSpeedometer || player == nullptr) return;
    // Zero speed counts as forward, and the tile is only set when it has to change.
    if (player->Speed >= 0) {
        if (PatternIndex > 0) SetPatternIndex(0);
    } else if (PatternIndex < 1) {
        SetPatternIndex(1);
    }
}

}  // namespace zb
