#pragma once
// Puts the race screens (race, results, pause, exit question) into the screen dispatch.
namespace zb {

struct Game;

void RegisterRaceScreens(Game& game);

}  // namespace zb
