#pragma once
// Start-up of the players' own tracks: the sources in "Tracks" beside the settings are compiled
// into the catalogue (track/CustomTracks.h), and each gets a preview in the menu image list:
// drawn from its own road, or a broken road for one that cannot be raced. Their best times
// come from their own file (track/BestTimesFile.h).

namespace zb {

struct Game;

void AddCustomTracks(Game& game);

}  // namespace zb
