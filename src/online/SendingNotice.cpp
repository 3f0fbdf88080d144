#include "online/SendingNotice.h"

#include <cstdlib>

#include "shell/Game.h"

namespace zb {
namespace {

constexpr int kBoxWidth = 360, kBoxHeight = 80;
constexpr int kBarWidth = 60, kBarHeight = 4, kBarMargin = 40;
constexpr int kSweepFrames = 90;  // one way across in a second

// The bar's left edge: to the right and back, once every two sweeps.
int BarOffset(int frame) {
    const int travel = kBoxWidth - 2 * kBarMargin - kBarWidth;
    const int phase = frame % (2 * kSweepFrames);
    return travel * (kSweepFrames - std::abs(kSweepFrames - phase)) / kSweepFrames;
}

}  // namespace

void DrawSendingNotice(Game& game, int frame) {
    const FontSpec font{"Arial Black", 20, Colour{230, 230, 230, 255}};
    Canvas& canvas = game.canvas();

    canvas.clear();
    canvas.beginScene();
    game.OmegaSprite1.DrawAll(canvas);
    game.OmegaGUI1.Draw(canvas);
    canvas.fillRect(0, 0, kScreenWidth, kScreenHeight, Colour{0, 0, 0, 110});
    const int boxX = (kScreenWidth - kBoxWidth) / 2, boxY = (kScreenHeight - kBoxHeight) / 2;
    canvas.fillRect(boxX, boxY, kBoxWidth, kBoxHeight, Colour{16, 16, 24, 230});
    const int textX = (kScreenWidth - canvas.textWidth(font, kSendingNoticeText)) / 2;
    canvas.drawText(font, textX, boxY + (kBoxHeight - font.size) / 2 - 8, kSendingNoticeText);
    const int barY = boxY + kBoxHeight - 18;
    canvas.fillRect(boxX + kBarMargin, barY, kBoxWidth - 2 * kBarMargin, kBarHeight, Colour{60, 60, 72, 255});
    canvas.fillRect(boxX + kBarMargin + BarOffset(frame), barY, kBarWidth, kBarHeight, Colour{230, 200, 60, 255});
    canvas.endScene();
}

}  // namespace zb
