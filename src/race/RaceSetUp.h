#pragma once
// Building a race world, or the demonstration behind the menus, from a track file.
// A track file is read and checked whole before the first sprite is made: a missing,
// unreadable, damaged or unfinishable track shows a message naming the file and leaves
// the sprite engine and the world's tables as they were.
#include <string_view>

namespace zb {

struct Game;
struct RaceWorld;

constexpr std::string_view kDemonstrationTrack = "Data\\data1.prd";

// The grass and every sprite, path point and start slot of a track file (no check that the
// track can be finished: SetUpRace does that). False, with a message, when the file is
// missing, unreadable or damaged.
bool LoadTrack(Game& game, RaceWorld& world, std::string_view fileName);

// Only the path points and start slots of the demonstration track; no sprite. False when
// the file is unusable, told to the player unless `refusalTold` says it was already.
bool LoadDemoTrack(Game& game, RaceWorld& world, bool& refusalTold);

// The race world of the selected track (SelectedTrack) with Cars[CarIndex]: dashboard, track,
// the player's car, the computer cars (none in a time trial), shifted so that the player's slot
// lies under (396, 321). False when the track cannot be raced; the caller goes back to the track
// choice.
[[nodiscard]] bool SetUpRace(Game& game, RaceWorld& world);

// The demonstration: the path, an invisible player's car and four computer cars driving at
// once, in screen coordinates. False when the demonstration track cannot be used (the menus
// then run without it); the message is shown only the first time.
[[nodiscard]] bool SetUpDemoRace(Game& game, RaceWorld& world, bool& refusalTold);

}  // namespace zb
