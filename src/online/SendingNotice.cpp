#include "online/SendingNotice.h"

#include "shell/Game.h"

namespace zb {

void DrawSendingNotice(Game& game) {
    constexpr int kBoxWidth = 360, kBoxHeight = 80;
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
    canvas.drawText(font, textX, boxY + (kBoxHeight - font.size) / 2 - 4, kSendingNoticeText);
    canvas.endScene();
}

}  // namespace zb
