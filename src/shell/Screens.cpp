#include "shell/Screens.h"

#include "menus/MenuScreens.h"
#include "race/RaceScreens.h"
#include "shell/Game.h"

namespace zb {

void RegisterScreens(Game& game) {
    RegisterMenuScreens(game);
    RegisterRaceScreens(game);
}

}  // namespace zb
