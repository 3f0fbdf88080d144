#pragma once
// The menu pages: intro, name entry, main menu, quit question.
namespace zb {

struct Game;

void RegisterMenuScreens(Game& game);

}  // namespace zb
