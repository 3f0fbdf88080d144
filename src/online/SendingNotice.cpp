#include "online/SendingNotice.h"

#include <cstdlib>

#include "platform/FrameRate.h"
#include "shell/Game.h"

namespace zb {
namespace {

constexpr int kBoxWidth = 360, kBoxHeight = 80;
constexpr int kBarWidth = 60, kBarHeight = 4, kBarMargin = 40, kBarGap = 14;
constexpr int kBorder = 2;  // gold, as round the menu panels, so the box stands out on a dark page
constexpr int kSweepFrames = kFramesPerSecond;  // one way across in a second

// Where the capitals of a line stand below the top of the text, in tenths of an em, as
// measured on the heavy face the game carries: from the cap line to the baseline.
constexpr int kCapLineTenths = 1, kBaselineTenths = 8;

// The bar's left edge: to the right and back, once every two sweeps.
int BarOffset(int frame) {
    const int travel = kBoxWidth - 2 * kBarMargin - kBarWidth;
    const int phase = frame % (2 * kSweepFrames);
    return travel * (kSweepFrames - std::abs(kSweepFrames - phase)) / kSweepFrames;
}

}  // namespace

FontSpec SendingNoticeFont() { return FontSpec{"Arial Black", 20, Colour{230, 230, 230, 255}}; }

SendingNoticeLayout LayOutSendingNotice(const FontSpec& font) {
    const int em = font.size * FontSpec::kDotsPerInch / 72;
    const int capLine = em * kCapLineTenths / 10, capitals = em * kBaselineTenths / 10 - capLine;
    SendingNoticeLayout l;
    l.box = {(kScreenWidth - kBoxWidth) / 2, (kScreenHeight - kBoxHeight) / 2, kBoxWidth, kBoxHeight};
    const int capitalsY = l.box.y + (kBoxHeight - (capitals + kBarGap + kBarHeight)) / 2;
    l.textY = capitalsY - capLine;
    l.bar = {l.box.x + kBarMargin, capitalsY + capitals + kBarGap, kBoxWidth - 2 * kBarMargin, kBarHeight};
    return l;
}

void DrawSendingNotice(Game& game, int frame) {
    const FontSpec font = SendingNoticeFont();
    const SendingNoticeLayout l = LayOutSendingNotice(font);
    Canvas& canvas = game.canvas();

    canvas.clear();
    canvas.beginScene();
    if (Screen* page = game.screens.Current()) page->DrawBackdrop();
    game.OmegaSprite1.DrawAll(canvas);
    game.OmegaGUI1.Draw(canvas);
    canvas.fillRect(0, 0, kScreenWidth, kScreenHeight, Colour{0, 0, 0, 110});
    canvas.fillRect(l.box.x - kBorder, l.box.y - kBorder, l.box.width + 2 * kBorder, l.box.height + 2 * kBorder,
                    Colour{240, 180, 41, 255});
    canvas.fillRect(l.box.x, l.box.y, l.box.width, l.box.height, Colour{16, 16, 24, 255});
    const int textX = (kScreenWidth - canvas.textWidth(font, kSendingNoticeText)) / 2;
    canvas.drawText(font, textX, l.textY, kSendingNoticeText);
    canvas.fillRect(l.bar.x, l.bar.y, l.bar.width, l.bar.height, Colour{60, 60, 72, 255});
    canvas.fillRect(l.bar.x + BarOffset(frame), l.bar.y, kBarWidth, l.bar.height, Colour{230, 200, 60, 255});
    canvas.endScene();
}

}  // namespace zb
