#pragma once
// The frame shown while the score exchange runs.
namespace zb {

struct Game;

inline constexpr const char* kSendingNoticeText = "Sending score...";

// One presented frame: the page as it stands, dimmed behind a dark box with the notice and a
// bar that sweeps to and fro under it (`frame` counts from the exchange's start), so the
// player sees the game is alive while it waits.
void DrawSendingNotice(Game& game, int frame);

}  // namespace zb
