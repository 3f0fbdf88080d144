/*
 * Puts the four race states into the game's screen table. Each entry wraps a state's free enter,
 * leave and process functions in closures that hold the game by reference.
 */
#include "race/RaceScreens.h"

#include "race/ExitRaceScreen.h"
#include "race/PauseScreen.h"
#include "race/RaceScreen.h"
#include "race/ResultsScreen.h"
#include "shell/Game.h"

namespace zb {

void RegisterRaceScreens(Game& game) {
    // The slot is found by the state's numeric value, so a second call for the same state replaces
    // the first.
    auto add = [&game](TGameState state, void (*enter)(Game&), void (*leave)(Game&), void (*process)(Game&)) {
        game.screens[static_cast<size_t>(state)] = {[&game, enter] { enter(game); }, [&game, leave] { leave(game); },
                                                    [&game, process] { process(game); }};
    };
    add(gsRace, EnterRace, LeaveRace, ProcessRace);
    add(gsRaceOver, EnterResults, LeaveResults, ProcessResults);
    add(gsPause, EnterPause, LeavePause, ProcessPause);
    add(gsExitRace, EnterExitRace, LeaveExitRace, ProcessExitRace);
}

}  // namespace zb
