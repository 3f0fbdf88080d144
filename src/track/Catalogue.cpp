/*
 * Fills a Catalogue's fixed track and car slots from two constant tables and works out which track
 * the current TrackIndex selects. The track index runs first over the catalogue's own tracks, up
 * to LastTrackIndex, and then on into CustomTracks, so one integer steps through both lists.
 * SelectedTrack and SelectedCustomTrack both decode it through CustomAt. The builders reset the
 * selection to index 0 and mark every built entry locked, so any unlocking has to come after them.
 */
#include "track/Catalogue.h"

namespace zb {
namespace {

struct TrackRow {
    const char* name;
    const char* picture;
    const char* file;
    const char* length;
    int laps;
    int opponents;
    // The three values are copied as they stand into the track's PlacePoints.
    std::array<int, 3> points;
};

// Display names follow the index; pictures and files follow their own order.
constexpr TrackRow kTrackTable[] = {
    {"Track 1", "tr_track3", "Data\\data4.prd", "540.4", 5, 4, {100, 70, 50}},
    {"Track 2", "tr_track12", "Data\\data13.prd", "662.7", 6, 4, {120, 90, 80}},
    {"Track 3", "tr_track4", "Data\\data5.prd", "470.3", 5, 5, {150, 120, 100}},
    {"Track 4", "tr_track1", "Data\\data3.prd", "710.4", 5, 5, {180, 150, 130}},
    {"Track 5", "tr_track11", "Data\\data12.prd", "785.1", 6, 6, {220, 200, 180}},
    {"Track 6", "tr_track7", "Data\\data8.prd", "992.4", 5, 6, {250, 230, 200}},
    {"Track 7", "tr_track6", "Data\\data7.prd", "692.4", 6, 7, {300, 270, 250}},
    {"Track 8", "tr_track5", "Data\\data6.prd", "643.2", 5, 7, {350, 310, 260}},
    {"Track 9", "tr_track8", "Data\\data9.prd", "812.8", 6, 7, {380, 350, 310}},
    {"Track 10", "tr_track2", "Data\\data2.prd", "910.4", 7, 7, {420, 380, 350}},
    {"Track 11", "tr_track10", "Data\\data11.prd", "952.7", 8, 7, {450, 430, 410}},
    {"Track 12", "tr_track9", "Data\\data10.prd", "856.2", 8, 7, {500, 450, 420}},
};

struct CarRow {
    const char* name;
    const char* picture;
    double maxSpeed, acceleration, steering, grip;
};

constexpr CarRow kCarTable[] = {
    {"Speeder", "c_car1", 10.0, 0.045, 1.7, 0.78},
    {"Turbo", "c_car2", 5.5, 0.08, 1.6, 0.9},
    {"Volcano", "c_car3", 7.3, 0.05, 1.9, 0.82},
    {"Viper", "c_car4", 6.0, 0.07, 1.65, 0.8},
    {"Beast", "c_car5", 12.0, 0.04, 1.75, 0.87},
};

}  // namespace

void BuildTrackCatalogue(Catalogue& c) {
    c.TrackIndex = 0;
    // The loop bound below and LastTrackIndex both assume kTrackTable's twelve rows. Tracks has 25
    // slots, and the thirteen beyond index 11 are not touched here.
    c.LastTrackIndex = 11;
    for (int i = 0; i <= 11; ++i) {
        const TrackRow& row = kTrackTable[i];
        TTrack& t = c.Tracks[static_cast<size_t>(i)];
        t.Name = row.name;
        t.Picture = row.picture;
        t.FileName = row.file;
        t.LengthText = row.length;
        t.Laps = row.laps;
        t.Opponents = row.opponents;
        t.PlacePoints = row.points;
        t.Unlocked = false;
        t.BestTime = kNoTime;
    }
}

void BuildCarCatalogue(Catalogue& c) {
    c.CarIndex = 0;
    // Five cars fill every one of kCarSlots, and the loop bound matches kCarTable's five rows.
    c.LastCarIndex = 4;
    for (int i = 0; i <= 4; ++i) {
        const CarRow& row = kCarTable[i];
        TCarType& car = c.Cars[static_cast<size_t>(i)];
        car.Name = row.name;
        car.Picture = row.picture;
        car.MaxSpeed = row.maxSpeed;
        car.Acceleration = row.acceleration;
        car.Steering = row.steering;
        car.Grip = row.grip;
        car.Unlocked = false;
    }
}

int LastListedTrackIndex(const Catalogue& c) {
    // Example: with LastTrackIndex 11 and three custom tracks, the last listed index is 14, which
    // is the third custom track.
    return c.LastTrackIndex + static_cast<int>(c.CustomTracks.size());
}

namespace {

// For a catalogue and a const one alike.
template <class AnyCatalogue>
auto* CustomAt(AnyCatalogue& c) {
    // TrackIndex 12 with LastTrackIndex 11 gives custom 0, the first player track. Any catalogue
    // index gives a negative number.
    const int custom = c.TrackIndex - c.LastTrackIndex - 1;
    // Both ends are checked, so an index past the last custom track yields nullptr rather than
    // reading outside the vector.
    const bool listed = custom >= 0 && custom < static_cast<int>(c.CustomTracks.size());
    return listed ? &c.CustomTracks[static_cast<size_t>(custom)] : nullptr;
}

// Falls back to Tracks[TrackIndex] whenever CustomAt finds nothing, so TrackIndex must then be a
// valid Tracks slot. The auto& keeps the constness of the catalogue passed in, which lets both
// SelectedTrack overloads share this template.
template <class AnyCatalogue>
auto& TrackAt(AnyCatalogue& c) {
    if (auto* custom = CustomAt(c)) return custom->track;
    return c.Tracks[static_cast<size_t>(c.TrackIndex)];
}

}  // namespace

// All three forward to the shared templates. The const overload yields const results because
// AnyCatalogue is deduced as const Catalogue.
const CustomTrack* SelectedCustomTrack(const Catalogue& c) { return CustomAt(c); }
TTrack& SelectedTrack(Catalogue& c) { return TrackAt(c); }
const TTrack& SelectedTrack(const Catalogue& c) { return TrackAt(c); }

}  // namespace zb
