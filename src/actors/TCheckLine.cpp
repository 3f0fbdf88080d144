/*
 * A checkpoint line; the player must touch the lines in order. Each frame the line scrolls with
 * the world. It shows itself only when it is the player's next line, and then hands its centre to
 * the player as the check target. It rebuilds its unturned corners, tests them against the
 * player's hit box, and pulses its alpha.
 */
#include "actors/TCheckLine.h"

#include "actors/SpriteTags.h"
#include "actors/TPlayer.h"
#include "actors/WorldScroll.h"
#include "shell/Game.h"

namespace zb {

namespace {

// The line that arms the player's next lap at the finish line.
constexpr int kArmingLine = 2;

}  // namespace

TCheckLine::TCheckLine(SpriteEngine& engine, Game& game, RaceWorld& world, double x, double y, double /*angle*/, int index)
    : Sprite(engine), game_(game), world_(world) {
    Tag = tag::CheckLine;
    SetImage(game.GameImageList.find("checkline"));
    Index = index;
    SetPatternIndex(0);
    RotCenterX = 0.5f;
    RotCenterY = 0.5f;
    X = static_cast<float>(x - Width / 2.0);
    Y = static_cast<float>(y - Height / 2.0);
    SetZ(31);
    Visible = true;
    CornerAngles = CornerAnglesFor(Width, Height);
    Alpha = 100;
    AlphaStep = 1;
}

void TCheckLine::Move() {
    ScrollWithWorld(*this, world_);
    TPlayer* player = world_.Player;
    if (player == nullptr) return;
    // Only the line the player needs next is visible.
    Visible = player->NextCheckLine == Index;
    if (Visible) {
        const TPoint centre = SpriteCentre(*this);
        player->CheckTargetX = centre.X;
        player->CheckTargetY = centre.Y;
    }
    // The angle is always 0, so the cached directions are worked out on the first frame and reused
    // after that.
    Corners = RectCorners(*this, 0.0, CornerAngles, directions_);
    CheckPlayer();
    if (Alpha > 230)
        AlphaStep = -1;
    else if (Alpha < 50)
        AlphaStep = 1;
    // Moves 2 per frame, starting at 100. It rises to 232, where the step turns down, and falls to
    // 48, where it turns up again.
    Alpha = static_cast<uint8_t>(Alpha + 2 * AlphaStep);
}

void TCheckLine::CheckPlayer() {
    // Expects a player. Move returns early without one before calling here.
    TPlayer& player = *world_.Player;
    if (!QuadsOverlap(Corners, player.Corners)) return;
    // The arming line re-arms the lap on any touch, whether or not it is the line due next.
    if (Index == kArmingLine) player.LapArmed = true;
    if (player.NextCheckLine == Index)
        player.NextCheckLine = Index + 1 == world_.CheckLineCount ? 0 : player.NextCheckLine + 1;
}

}  // namespace zb
