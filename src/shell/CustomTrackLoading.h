#pragma once
// Start-up of the players' own tracks: the sources in "Tracks" beside the settings are compiled
// into the catalogue (track/CustomTracks.h), and each gets a preview in the menu image list:
// drawn from its own road, or a broken road for one that cannot be raced.

namespace zb {

struct Game;

void AddCustomTracks(Game& game);

}  // namespace zb
