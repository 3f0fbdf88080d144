#pragma once
// Gives the game's screen holder the factory that makes every screen, and the game its score
// sending: the one place where the shell meets the folders above it.
namespace zb {

struct Game;

void RegisterScreens(Game& game);

}  // namespace zb
