/*
 * Loads the players' own tracks into the catalogue. Each track takes its best time from the
 * best-times file, looked up by its record key, and registers a preview picture in the menu image
 * list, numbered in load order.
 */
#include "shell/CustomTrackLoading.h"

#include <string>

#include "shell/Game.h"
#include "track/BestTimesFile.h"
#include "track/CustomTracks.h"
#include "track/RaceTimes.h"
#include "track/Records.h"
#include "track/TrackPreview.h"

namespace zb {
namespace {

constexpr const char* kPreviewPrefix = "tr_custom";

}  // namespace

void AddCustomTracks(Game& game) {
    game.catalogue.CustomTracks = LoadCustomTracks(game.WorkPath(kCustomTrackFolder));
    const BestTimes bestTimes = LoadBestTimes(game.WorkPath(kBestTimesFile));
    int number = 0;
    for (CustomTrack& custom : game.catalogue.CustomTracks) {
        if (const auto best = bestTimes.find(RecordKey(custom.track.FileName)); best != bestTimes.end())
            custom.track.BestTime = RaceTimeOf(best->second);
        const tracks::Rgba preview =
            custom.error.empty() ? tracks::RenderPreview(custom.items) : tracks::RenderBrokenTrackPreview();
        // Names run tr_custom1, tr_custom2 and so on. A track that cannot be raced still gets a
        // name, with the broken preview.
        custom.track.Picture = kPreviewPrefix + std::to_string(++number);
        game.platform.pictures.AddPixels(game.OmegaImageList1, custom.track.Picture, preview.width, preview.height,
                                         preview.pixels);
    }
}

}  // namespace zb
