#pragma once
// What kind of race the player chose: the race against the computer cars, or a time trial
// alone on the track against the ghost of the best lap (no points, no unlocks).
namespace zb {

enum class RaceMode { Race, TimeTrial };

}  // namespace zb
