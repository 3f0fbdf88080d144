/*
 * Builds record entries from the finished race and merges them into the records file beside the
 * settings. Entries are keyed by the selected track's file name and split by the catalogue's mode.
 */
#include "race/RaceRecords.h"

#include <iostream>

#include "actors/TPlayer.h"
#include "shell/Game.h"
#include "track/RaceTimes.h"
#include "track/RaceWorld.h"

namespace zb {

namespace {

std::string TrackKey(const Game& game) {
    return RecordKey(SelectedTrack(game.catalogue).FileName);
}

}  // namespace

RecordsAdded AddRaceRecords(Game& game, const RaceWorld& world) {
    const TPlayer* player = world.Player;
    const int place = player ? player->FinishPlace : 0;
    // With no place, or a place beyond kMaxResults, nothing is added and the saved tables are
    // returned with saved set.
    if (place < 1 || place > kMaxResults) return RecordsAdded{0, 0, SelectedTrackRecords(game), true};
    // Results is indexed by the place itself, so first place reads Results[1].
    const TRaceResult& row = world.Results[static_cast<size_t>(place)];
    const Catalogue& cat = game.catalogue;
    const RecordEntry race{HundredthsOf(TRaceTime{row.Hundredths, row.Seconds, row.Minutes}), game.PlayerName,
                           cat.Cars[static_cast<size_t>(cat.CarIndex)].Name, TodaysDate()};
    std::optional<RecordEntry> lap;
    // A best lap exists only once the player's lap time is below kNoTimeMinutes. The lap entry
    // copies the race entry's name, car and date and takes the lap's hundredths.
    if (player->BestLap.Minutes < kNoTimeMinutes) {
        lap = race;
        lap->hundredths = HundredthsOf(player->BestLap);
    }
    const auto file = game.WorkPath(kRecordsFile);
    RecordsAdded added = AddRecords(file, TrackKey(game), cat.Mode, race, lap);
    if (!added.saved) std::cerr << "The records could not be saved in " << file.string() << "\n";
    return added;
}

TrackRecords SelectedTrackRecords(const Game& game) {
    const RecordBook book = LoadRecords(game.WorkPath(kRecordsFile));
    const auto track = book.find(TrackKey(game));
    // Returns empty tables when the file holds no entry for this track.
    return track == book.end() ? TrackRecords{} : track->second;
}

}  // namespace zb
