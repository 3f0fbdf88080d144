#pragma once
// The twelve tracks and five cars the game knows, and the players' own tracks.
#include <array>
#include <string>
#include <vector>

#include "track/RaceMode.h"
#include "track/RaceTime.h"
#include "track/TrackFile.h"

namespace zb {

struct TTrack {
    std::string Name;
    std::string Picture;   // preview picture in the general image list
    std::string FileName;  // "Data\data4.prd" style
    bool Unlocked = false;
    TRaceTime BestTime{};
    std::string LengthText;
    int Laps = 0;
    int Opponents = 0;
    std::array<int, 3> PlacePoints{};
};

struct TCarType {
    std::string Name;
    std::string Picture;
    bool Unlocked = false;
    double MaxSpeed = 0;
    double Acceleration = 0;
    double Steering = 0;
    double Grip = 0;
};

constexpr int kTrackSlots = 25;
constexpr int kCarSlots = 5;
constexpr int kMaxOpponents = 7;  // computer cars on the grid, at the most

// A player's own track (track/CustomTracks.h), listed after the catalogue's tracks: always
// open and worth no points. One whose source is faulty is listed with its error and cannot be
// raced. It lives in memory only: the settings and progress files never see it.
struct CustomTrack {
    TTrack track;
    std::vector<TTrackItem> items;  // the compiled records; empty when `error` is set
    std::string error;              // "name.trk:LINE: message"; empty when the track can be raced
};

struct Catalogue {
    std::array<TTrack, kTrackSlots> Tracks{};
    int LastTrackIndex = 0;
    int TrackIndex = 0;  // past LastTrackIndex: CustomTracks[TrackIndex - LastTrackIndex - 1]
    std::vector<CustomTrack> CustomTracks;
    std::array<TCarType, kCarSlots> Cars{};
    int LastCarIndex = 0;
    int CarIndex = 0;
    // Chosen on the track page beside the race button; a race unless the player asks.
    RaceMode Mode = RaceMode::Race;
};

void BuildTrackCatalogue(Catalogue& catalogue);
void BuildCarCatalogue(Catalogue& catalogue);

// The last index the track choice steps to: the catalogue's tracks, then the players' own.
int LastListedTrackIndex(const Catalogue& catalogue);
// The player's own track at TrackIndex, or nothing when a catalogue track is selected.
const CustomTrack* SelectedCustomTrack(const Catalogue& catalogue);
TTrack& SelectedTrack(Catalogue& catalogue);
const TTrack& SelectedTrack(const Catalogue& catalogue);

}  // namespace zb
