#pragma once
// The small picture of a track on the track choice page: road and scenery seen from high
// above, scaled to fit. The build renders the catalogue's previews with it, the game those of
// the players' own tracks.
#include <cstdint>
#include <vector>

#include "track/TrackFile.h"

namespace zb::tracks {

struct Rgba {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // 4 bytes a pixel, rows top to bottom
};

// The size of the track choice page's previews.
constexpr int kPreviewWidth = 256, kPreviewHeight = 224;

// Each pixel is painted by the few records that cover it, so the cost grows with the picture
// and the records, not with their product.
Rgba RenderPreview(const std::vector<TTrackItem>& items, int width = kPreviewWidth, int height = kPreviewHeight);

// The stand-in for a track that cannot be raced: grass, and a road broken off by a barrier.
Rgba RenderBrokenTrackPreview(int width = kPreviewWidth, int height = kPreviewHeight);

}  // namespace zb::tracks
