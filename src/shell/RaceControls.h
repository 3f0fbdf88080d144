#pragma once
// The race's actions read through the player's bindings: an action is held while any key or
// pad input bound to it is held, and let go when one of them is released.
#include "shell/ActionBindings.h"

namespace zb {

struct Game;

bool ActionHeld(const Game& game, RaceAction action);
// Takes the release markers of every input bound to the action, as the car has always taken
// its keys' markers (the input also counts as up from then on). True when any was set.
bool TakeActionRelease(Game& game, RaceAction action);

// The first key bound to an action: the one a recorded or computed input presses.
int FirstKey(const Game& game, RaceAction action);

}  // namespace zb
