#pragma once
#include <cstdint>

namespace zb {

// The screens of the game. Values not listed have no screen.
enum class TGameState : uint8_t {
    gsExitRace = 0,
    gsEnterName = 1,
    gsIntro = 3,
    gsMainMenu = 4,
    gsHelp = 6,
    gsOptions = 7,
    gsExitGame = 10,
    gsRace = 12,
    gsChooseTrack = 14,
    gsChooseCar = 15,
    gsRaceOver = 16,
    gsPause = 20,
};

using enum TGameState;

}  // namespace zb
