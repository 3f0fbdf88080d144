#include "shell/Screens.h"

#include "menus/MenuScreens.h"
#include "shell/Game.h"

namespace zb {

void RegisterScreens(Game& game) { RegisterMenuScreens(game); }

}  // namespace zb
