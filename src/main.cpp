// Program entry: binds the game to the SDL platform and runs the frame loop until the game
// closes the window. The game reads no command line.
#include <exception>
#include <iostream>

#include "platform/sdl/SdlPlatform.h"
#include "shell/FormEvents.h"
#include "shell/Game.h"
#include "shell/GameRunner.h"
#include "shell/Screens.h"

int main() {
    try {
        zb::SdlPlatform sdl;
        zb::Game game(sdl.platform());
        zb::RegisterScreens(game);
        zb::GameRunner runner(game);
        zb::FormCreate(game);
        zb::FormShow(game);
        sdl.run(runner, {.frame = [&] { runner.PlayFrame(); },
                         .raceTick = [&] { runner.RaceTick(); },
                         .raceTimerEnabled = [&] { return game.RaceTimerEnabled; }});
        zb::FormDestroy(game);
    } catch (const std::exception& e) {
        std::cerr << "Zorbeline: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
