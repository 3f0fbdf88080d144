#pragma once
// The race screen: launch from the car choice, set-up, the race frame, tear-down and the
// heads-up text.
#include <string_view>

#include "shell/GameState.h"

namespace zb {

struct Game;

// Leaves the car choice, loads the race pictures on the first race and enters the race.
void StartRace(Game& game);

void EnterRace(Game& game);
void LeaveRace(Game& game);
void ProcessRace(Game& game);

// Lap, position, race time and best lap in the top right corner.
void DrawRaceInfo(Game& game);

// From the race, or a page over it, to a menu page: the race's music gives way to the menu
// music, the page and the race go, the menu page and the menu background come.
void BackToMenus(Game& game, TGameState page, std::string_view raceMusic);

// Back from the pause or the exit question to the same race.
void ResumeRace(Game& game);

}  // namespace zb
