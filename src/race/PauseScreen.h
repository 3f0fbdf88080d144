#pragma once
// The pause over the frozen race; Escape, F1 or P resume it.
namespace zb {

struct Game;

void EnterPause(Game& game);
void LeavePause(Game& game);
void ProcessPause(Game& game);

}  // namespace zb
