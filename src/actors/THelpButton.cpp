#include "actors/THelpButton.h"

#include <array>
#include <string_view>

#include "shell/Game.h"

namespace zb {

namespace {

constexpr std::array<std::string_view, 8> kKeyPictures{
    "up_hb", "down_hb", "left_hb", "right_hb", "ctrl_hb", "p_hb", "space_hb", "esc_hb",
};
constexpr int kAnimTiles = 8;
constexpr int kFramesPerTile = 10;
// Above the help page's picture (Z 500), so the keys lie on an opaque page and the
// demonstration cars (Z 50) pass under it instead of over the keys.
constexpr int kAboveHelpPage = 501;

}  // namespace

THelpButton::THelpButton(SpriteEngine& engine, Game& game, double x, double y, int kind) : Sprite(engine) {
    if (kind >= 0 && kind < static_cast<int>(kKeyPictures.size()))
        SetImage(game.OmegaImageList1.find(kKeyPictures[static_cast<size_t>(kind)]));
    Visible = false;
    Name = "help_button";
    SetPatternIndex(game.random.Below(kAnimTiles));
    AnimCount = 1;
    X = static_cast<float>(x - Width / 2.0);
    Y = static_cast<float>(y - Height / 2.0);
    SetZ(kAboveHelpPage);
}

void THelpButton::Move() {
    if (AnimCount % kFramesPerTile == 0) {
        SetPatternIndex((PatternIndex + 1) % kAnimTiles);
        AnimCount = 0;
    }
    ++AnimCount;
}

}  // namespace zb
