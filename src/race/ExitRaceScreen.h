#pragma once
// The question whether to abandon the race for the main menu, slid in over the frozen race.
namespace zb {

struct Game;

void EnterExitRace(Game& game);
void LeaveExitRace(Game& game);
void ProcessExitRace(Game& game);

// "b_no1": back to the same race. "b_yes1" or Enter: to the main menu, the race abandoned.
void ExitRaceNo(Game& game);
void ExitRaceYes(Game& game);

}  // namespace zb
