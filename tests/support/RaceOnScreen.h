#pragma once
// The world of the race on screen, for tests that drive the game through its screens.
#include <stdexcept>

#include "race/RaceScreen.h"
#include "shell/Game.h"
#include "track/RaceWorld.h"

namespace zb::test {

// Also under a page over the race; a test that asks while no race runs fails.
inline RaceWorld& RaceOnScreen(const Game& game) {
    RaceWorld* world = RunningRaceWorld(game);
    if (!world) throw std::logic_error("no race on screen");
    return *world;
}

}  // namespace zb::test
