#include "menus/MenuScreens.h"

#include "shell/Game.h"

namespace zb {

void RegisterMenuScreens(Game&) {}

}  // namespace zb
