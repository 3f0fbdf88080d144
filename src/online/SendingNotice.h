#pragma once
// The frame shown while the score exchange blocks the game.
namespace zb {

struct Game;

inline constexpr const char* kSendingNoticeText = "Sending score...";

// One presented frame: the page as it stands, dimmed behind a dark box with the notice.
void DrawSendingNotice(Game& game);

}  // namespace zb
