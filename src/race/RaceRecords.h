#pragma once
// The finished race in the track's record tables: the player's race time and best lap, with
// name, car and today's date, in the tables of the race or the time trial.
#include "track/RecordsFile.h"

namespace zb {

struct Game;
struct RaceWorld;

// Adds them to "Records.ini" beside the settings (a failed save is told on stderr; the tables
// returned still hold the race). A player who did not finish adds nothing.
RecordsAdded AddRaceRecords(Game& game, const RaceWorld& world);

// The selected track's tables, as saved.
TrackRecords SelectedTrackRecords(const Game& game);

}  // namespace zb
