#pragma once
// Fills the game's screen dispatch table with every screen's set-up, tear-down and frame.
namespace zb {

struct Game;

void RegisterScreens(Game& game);

}  // namespace zb
