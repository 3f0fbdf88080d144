#pragma once
// The twelve tracks and five cars the game knows.
#include <array>
#include <string>

#include "track/RaceTime.h"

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

struct Catalogue {
    std::array<TTrack, kTrackSlots> Tracks{};
    int LastTrackIndex = 0;
    int TrackIndex = 0;
    std::array<TCarType, kCarSlots> Cars{};
    int LastCarIndex = 0;
    int CarIndex = 0;
};

void BuildTrackCatalogue(Catalogue& catalogue);
void BuildCarCatalogue(Catalogue& catalogue);

}  // namespace zb
