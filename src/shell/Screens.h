#pragma once
// Gives the game's screen holder the factory that makes every screen.
namespace zb {

struct Game;

void RegisterScreens(Game& game);

}  // namespace zb
