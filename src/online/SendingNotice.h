#pragma once
// The frame shown while the score exchange runs.
#include "platform/Canvas.h"

namespace zb {

struct Game;

inline constexpr const char* kSendingNoticeText = "Sending score...";

// Where the notice's parts stand: its box in the middle of the screen, the text's top-left
// corner, and the track of the sweeping bar. The capitals of the text and the bar stand
// together in the middle of the box, with as much room above them as below.
struct SendingNoticeLayout {
    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
    };
    Rect box, bar;
    int textY = 0;  // the text is centred across the screen
};
SendingNoticeLayout LayOutSendingNotice(const FontSpec& font);

// The notice's font.
FontSpec SendingNoticeFont();

// One presented frame: the page as it stands (its backdrop, sprites and buttons), dimmed
// behind a dark box with the notice and a bar that sweeps to and fro under it (`frame` counts
// from the exchange's start), so the player sees the game is alive while it waits.
void DrawSendingNotice(Game& game, int frame);

}  // namespace zb
